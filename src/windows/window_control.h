#pragma once
// Acting on other programs' windows where one platform call is not enough:
// forcing a window to the foreground, and ending a window for good.
#include "platform/platform.h"

namespace pivral {

// Brings the window to the foreground even when the system's foreground rules
// would refuse a background program: restores it when minimised, then joins
// the input queues of this thread, the foreground window's thread and the
// window's thread for the attempt (and always separates them again), and
// falls back on two ALT taps, which the system counts as user input.
void ForceActivate(Platform& platform, WindowHandle window);

// How long KillWindow lets a window answer its close request.
constexpr int kKillCloseTimeout = 1000;

// Ends a window: asks it to close (WM_CLOSE, waiting at most
// kKillCloseTimeout for a hung window), and when it is still there afterwards
// (it refused, asked a question, or hung) ends its whole process. The
// runner's own windows are never ended this way, so ending every window of
// the desktop cannot end the runner.
void KillWindow(Platform& platform, WindowHandle window);

// KillWindow on every top-level window, hidden ones included, except the
// runner's main window.
void KillOtherWindows(Platform& platform);

}  // namespace pivral
