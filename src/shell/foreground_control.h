#pragma once
// The system-wide foreground lock timeout. While it is non-zero, the system
// refuses to let a background program bring a window to the foreground; the
// window commands need exactly that, so the runner sets it to 0 for its run
// and puts the saved value back at the end.
//
// Runners may overlap: the setting is one value for the whole session, so
// the first runner to start saves it and the last one to end restores it.
// They agree through a small table shared under a session-wide name (see
// foreground_runners.h). A runner that died without saying goodbye is
// recognised as gone and does not hold the value at 0 forever.
//
// The setting outlives the process, so "the end" must include every way out:
// the normal return, exit(), abort() and a crash. Guard() installs handlers
// for the last three; Restore is idempotent, so they may all run. Only a
// kill from outside (TerminateProcess) escapes; the next runner to end then
// restores for it.
#include "platform/win32/win32_api.h"
#include "shell/foreground_runners.h"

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

private:
    ForegroundRunners runners_;
    DWORD savedAlone_ = 0;  // when the shared table could not be reached
    // From clearing until restoring: 1 through the shared table, 2 alone; 0
    // otherwise, so the value is put back once.
    volatile LONG cleared_ = 0;
};

// Restores the lock of the guarded ForegroundControl, if any: for a way out
// that runs no exit handlers (ExitProcess after a fatal failure).
void RestoreGuardedForegroundLock();

}  // namespace pivral::shell
