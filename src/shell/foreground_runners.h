#pragma once
// The runners of one session that have cleared the foreground lock timeout,
// and the value it had before the first of them started.
//
// Shared memory under a session-wide name holds the saved value and a table
// of the runners that are running; a named mutex guards it. The table names
// each runner by process id and creation time, so a slot left by a runner
// that was killed, or a process id that the system has since given to
// another program, counts as free. The shared memory exists while any
// runner holds it open; when the last one has gone, the next runner starts a
// fresh table and saves the value it then finds.
#include "platform/win32/win32_api.h"

namespace pivral::shell {

// Reading and writing the setting itself. The value travels in the pointer
// argument. SPIF_SENDCHANGE alone: the change is broadcast but never written
// to the user's profile, so even a process that dies unguarded leaves no
// lasting damage past the session.
bool ReadForegroundLockTimeout(DWORD& timeout);
void WriteForegroundLockTimeout(DWORD timeout);

class ForegroundRunners {
public:
    ForegroundRunners() = default;
    ForegroundRunners(const ForegroundRunners&) = delete;
    ForegroundRunners& operator=(const ForegroundRunners&) = delete;

    // Registers this runner and clears the timeout; when no other runner is
    // running, saves the current value first. False when the shared table
    // cannot be reached: the caller then saves and restores on its own.
    bool Join();
    // Unregisters this runner; the last one puts the saved value back.
    void Leave();

private:
    struct Table;
    class Lock;

    HANDLE mutex_ = nullptr;
    HANDLE mapping_ = nullptr;
    Table* table_ = nullptr;
};

}  // namespace pivral::shell
