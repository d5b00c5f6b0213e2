#pragma once
// Runs a piece of work on a second thread while the caller goes on, where the
// machine has a second processor. Elsewhere, or if no thread can be started,
// the work runs when it is waited for. Either way it runs exactly once, so
// what it computes does not depend on the machine.
#include <exception>
#include <functional>
#include <memory>

namespace pivral {

class SideTask {
public:
    explicit SideTask(std::function<void()> work);
    // Waits for work running on the thread, so that nothing it writes to
    // goes away under it; what it threw is dropped. Work not waited for and
    // not started is not run.
    ~SideTask();
    SideTask(const SideTask&) = delete;
    SideTask& operator=(const SideTask&) = delete;

    // Returns once the work is done, and throws what it threw.
    void Wait();

private:
    struct Thread;  // the platform's thread

    void Run() noexcept;

    std::function<void()> work_;
    std::exception_ptr failure_;
    std::unique_ptr<Thread> thread_;  // null: the work runs in Wait
    bool done_ = false;
};

}  // namespace pivral
