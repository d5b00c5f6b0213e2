#include "archive/side_task.h"

#include <utility>

#ifdef _WIN32
#include <windows.h>
#else
#include <system_error>
#include <thread>
#endif

namespace pivral {

#ifdef _WIN32

// The cross compiler's threads are the system's own: no std::thread.
struct SideTask::Thread {
    static DWORD WINAPI Start(LPVOID task)
    {
        static_cast<SideTask*>(task)->Run();
        return 0;
    }

    HANDLE handle = nullptr;
};

namespace {

bool HasSecondProcessor()
{
    SYSTEM_INFO info;
    GetSystemInfo(&info);
    return info.dwNumberOfProcessors > 1;
}

}  // namespace

#else

struct SideTask::Thread {
    std::thread thread;
};

namespace {

bool HasSecondProcessor()
{
    return std::thread::hardware_concurrency() > 1;
}

}  // namespace

#endif

SideTask::SideTask(std::function<void()> work) : work_(std::move(work))
{
    static const bool hasSecondProcessor = HasSecondProcessor();
    if (!hasSecondProcessor)
        return;
    // Held before the thread starts, so that nothing can fail once it runs.
    auto thread = std::make_unique<Thread>();
#ifdef _WIN32
    thread->handle = CreateThread(nullptr, 0, &Thread::Start, this, 0, nullptr);
    if (thread->handle)
        thread_ = std::move(thread);
#else
    try {
        thread->thread = std::thread([this] { Run(); });
        thread_ = std::move(thread);
    } catch (const std::system_error&) {
        // No thread to be had: the work runs in Wait.
    }
#endif
}

SideTask::~SideTask()
{
    // Only a caller that gives up on the result, already failing, gets here
    // with work not waited for: a thread must still end before what it
    // writes to goes, but work that has not started is left undone.
    if (!done_ && thread_) {
        try {
            Wait();
        } catch (...) {
        }
    }
}

void SideTask::Run() noexcept
{
    try {
        work_();
    } catch (...) {
        failure_ = std::current_exception();
    }
}

void SideTask::Wait()
{
    if (!done_) {
        done_ = true;
        if (thread_) {
#ifdef _WIN32
            WaitForSingleObject(thread_->handle, INFINITE);
            CloseHandle(thread_->handle);
#else
            thread_->thread.join();
#endif
            thread_.reset();
        } else {
            Run();
        }
    }
    if (failure_)
        std::rethrow_exception(std::exchange(failure_, nullptr));
}

}  // namespace pivral
