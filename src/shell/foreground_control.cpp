#include "shell/foreground_control.h"

#include <csignal>
#include <cstdlib>

namespace pivral::shell {

namespace {

// The handlers below have no way to receive an argument.
ForegroundControl* guarded = nullptr;
LPTOP_LEVEL_EXCEPTION_FILTER previousFilter = nullptr;

void RestoreGuarded()
{
    if (guarded)
        guarded->RestoreForegroundLock();
}

LONG WINAPI RestoreOnCrash(EXCEPTION_POINTERS* exception)
{
    RestoreGuarded();
    // Let the crash take its usual course (report, then termination).
    return previousFilter ? previousFilter(exception) : EXCEPTION_CONTINUE_SEARCH;
}

void RestoreOnAbort(int signalNumber)
{
    RestoreGuarded();
    std::signal(signalNumber, SIG_DFL);
    std::raise(signalNumber);
}

}  // namespace

void RestoreGuardedForegroundLock() { RestoreGuarded(); }

void ForegroundControl::SaveAndClearForegroundLock()
{
    OSVERSIONINFOA version{};
    version.dwOSVersionInfoSize = sizeof version;
    ::GetVersionExA(&version);
    const bool isNT = version.dwPlatformId == VER_PLATFORM_WIN32_NT;
    const bool nt5OrLater = isNT && version.dwMajorVersion >= 5;
    const bool win98OrLater = !isNT && version.dwMinorVersion >= 10;
    if (!nt5OrLater && !win98OrLater)
        return;
    if (runners_.Join()) {
        ::InterlockedExchange(&cleared_, 1);
        return;
    }
    // Without the shared table this runner keeps the value to itself.
    if (!ReadForegroundLockTimeout(savedAlone_))
        return;  // nothing saved, so nothing may be changed either
    WriteForegroundLockTimeout(0);
    ::InterlockedExchange(&cleared_, 2);
}

void ForegroundControl::RestoreForegroundLock()
{
    const LONG how = ::InterlockedExchange(&cleared_, 0);
    if (how == 1)
        runners_.Leave();
    else if (how == 2)
        WriteForegroundLockTimeout(savedAlone_);
}

void ForegroundControl::Guard()
{
    guarded = this;
    previousFilter = ::SetUnhandledExceptionFilter(RestoreOnCrash);
    std::signal(SIGABRT, RestoreOnAbort);  // abort() and std::terminate
    std::atexit(RestoreGuarded);           // exit() from anywhere
}

}  // namespace pivral::shell
