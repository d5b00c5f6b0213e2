#pragma once
// The system-wide foreground lock timeout. While it is non-zero, the system
// refuses to let a background program bring a window to the foreground; the
// window commands need exactly that, so the runner sets it to 0 for its run
// and puts the saved value back at the end.
//
// The setting outlives the process, so "the end" must include every way out:
// the normal return, exit(), abort() and a crash. Guard() installs handlers
// for the last three; Restore is idempotent, so they may all run. Only a
// kill from outside (TerminateProcess) escapes.
#include "platform/win32/win32_api.h"

namespace pivral::shell {

class ForegroundControl {
public:
    // Reads the version anew (not from OsVersion): 98, ME, 2000 and later
    // have the setting; 95 and NT 4 are left alone.
    void SaveAndClearForegroundLock();
    void RestoreForegroundLock();

    // Makes sure RestoreForegroundLock runs even when the process ends
    // through exit(), abort() or an unhandled exception. The object must
    // live until the process ends.
    void Guard();

    bool nt5OrLater = false;
    bool win98OrLater = false;
    DWORD savedLockTimeout = 0;

private:
    // True from clearing until restoring, so the value is put back once.
    volatile LONG cleared_ = 0;
};

// Restores the lock of the guarded ForegroundControl, if any: for a way out
// that runs no exit handlers (ExitProcess after a fatal failure).
void RestoreGuardedForegroundLock();

}  // namespace pivral::shell
