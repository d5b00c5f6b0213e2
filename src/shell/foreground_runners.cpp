#include "shell/foreground_runners.h"

namespace pivral::shell {

namespace {

// No namespace prefix: on 2000 and later an unprefixed name lives in the
// session's own namespace, and 98 and ME accept no backslash in it.
constexpr char kTableName[] = "PivralForegroundLockRunners";
constexpr char kMutexName[] = "PivralForegroundLockRunnersMutex";
// Long enough for any runner to finish its few calls under the lock; a
// runner that cannot get it carries on alone rather than hang its start.
constexpr DWORD kLockWaitMs = 5000;
constexpr DWORD kTableMagic = 0x464C5250;  // "PRLF"
constexpr int kSlots = 64;

struct RunnerId {
    DWORD processId = 0;
    FILETIME created = {};
};

// The creation time tells a live runner from a later process that was given
// the same id. 98 and ME have no creation time: there both read as zero.
FILETIME CreationTime(HANDLE process)
{
    FILETIME created = {}, exited, kernel, user;
    if (!::GetProcessTimes(process, &created, &exited, &kernel, &user)) return FILETIME{};
    return created;
}

bool SameTime(const FILETIME& a, const FILETIME& b)
{
    return a.dwLowDateTime == b.dwLowDateTime && a.dwHighDateTime == b.dwHighDateTime;
}

RunnerId ThisRunner() { return {::GetCurrentProcessId(), CreationTime(::GetCurrentProcess())}; }

bool IsRunning(const RunnerId& runner)
{
    if (runner.processId == 0) return false;
    const HANDLE process = ::OpenProcess(PROCESS_QUERY_INFORMATION, FALSE, runner.processId);
    if (!process) return false;
    DWORD exitCode = 0;
    const bool running = ::GetExitCodeProcess(process, &exitCode) && exitCode == STILL_ACTIVE &&
                         SameTime(CreationTime(process), runner.created);
    ::CloseHandle(process);
    return running;
}

bool IsSame(const RunnerId& a, const RunnerId& b)
{
    return a.processId == b.processId && SameTime(a.created, b.created);
}

}  // namespace

bool ReadForegroundLockTimeout(DWORD& timeout)
{
    return ::SystemParametersInfoA(SPI_GETFOREGROUNDLOCKTIMEOUT, 0, &timeout, 0) != FALSE;
}

void WriteForegroundLockTimeout(DWORD timeout)
{
    ::SystemParametersInfoA(SPI_SETFOREGROUNDLOCKTIMEOUT, 0,
                            reinterpret_cast<void*>(static_cast<UINT_PTR>(timeout)), SPIF_SENDCHANGE);
}

// Fresh shared memory is zero-filled, so a new table has no magic yet.
struct ForegroundRunners::Table {
    DWORD magic;
    DWORD savedTimeout;
    RunnerId runners[kSlots];

    bool AnyoneRunning() const
    {
        for (const RunnerId& runner : runners)
            if (IsRunning(runner)) return true;
        return false;
    }

    void Add(const RunnerId& self)
    {
        // A full table of live runners leaves this one out; it then counts
        // as "not the last" for nobody, which only matters if it ends last.
        for (RunnerId& slot : runners)
            if (!IsRunning(slot)) {
                slot = self;
                return;
            }
    }

    void Remove(const RunnerId& self)
    {
        for (RunnerId& slot : runners)
            if (IsSame(slot, self)) slot = RunnerId{};
    }
};

class ForegroundRunners::Lock {
public:
    explicit Lock(HANDLE mutex) : mutex_(mutex)
    {
        // An abandoned mutex (its owner died) is still handed over.
        const DWORD waited = ::WaitForSingleObject(mutex_, kLockWaitMs);
        held_ = waited == WAIT_OBJECT_0 || waited == WAIT_ABANDONED;
    }
    ~Lock()
    {
        if (held_) ::ReleaseMutex(mutex_);
    }
    Lock(const Lock&) = delete;
    Lock& operator=(const Lock&) = delete;
    bool held() const { return held_; }

private:
    HANDLE mutex_;
    bool held_ = false;
};

bool ForegroundRunners::Join()
{
    mutex_ = ::CreateMutexA(nullptr, FALSE, kMutexName);
    mapping_ = ::CreateFileMappingA(INVALID_HANDLE_VALUE, nullptr, PAGE_READWRITE, 0, sizeof(Table), kTableName);
    if (mapping_) table_ = static_cast<Table*>(::MapViewOfFile(mapping_, FILE_MAP_WRITE, 0, 0, sizeof(Table)));
    if (mutex_ && table_) {
        Lock lock(mutex_);
        if (lock.held()) {
            if (table_->magic != kTableMagic || !table_->AnyoneRunning()) {
                DWORD current = 0;
                if (!ReadForegroundLockTimeout(current)) return false;
                *table_ = Table{kTableMagic, current, {}};
            }
            table_->Add(ThisRunner());
            WriteForegroundLockTimeout(0);
            return true;
        }
    }
    return false;
}

void ForegroundRunners::Leave()
{
    if (!table_) return;
    Lock lock(mutex_);
    if (!lock.held()) return;
    table_->Remove(ThisRunner());
    // Restored under the lock: a runner starting right now must not save
    // the 0 that is about to be replaced.
    if (!table_->AnyoneRunning()) {
        WriteForegroundLockTimeout(table_->savedTimeout);
        table_->magic = 0;
    }
}

}  // namespace pivral::shell
