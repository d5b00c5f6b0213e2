#include "windows/window_control.h"

namespace pivral {

namespace {

// The exit code given to a program whose window had to be ended forcibly.
constexpr std::uint32_t kKilledExitCode = 1;
constexpr std::uint8_t kVkMenu = 0x12;  // ALT

// Two ALT taps count as user input, after which the system lets this
// program set the foreground window.
void TapAltTwice(Platform& platform)
{
    const auto scan = static_cast<std::uint8_t>(platform.MapVirtualKey(kVkMenu, 0));
    for (int i = 0; i < 2; ++i) {
        platform.KeybdEvent(kVkMenu, scan, 0);
        platform.KeybdEvent(kVkMenu, scan, key::kKeyUp);
    }
}

bool KillUnlessMainWindow(WindowHandle window, void* context)
{
    auto& platform = *static_cast<Platform*>(context);
    if (window != platform.MainWindow()) KillWindow(platform, window);
    return true;
}

}  // namespace

void ForceActivate(Platform& platform, WindowHandle window)
{
    WindowHandle foreground = platform.GetForegroundWindow();
    if (foreground == kNoWindow) foreground = platform.FindWindow("Shell_TrayWnd", "");
    if (window == foreground) return;
    if (platform.IsIconic(window)) platform.ShowWindow(window, show::kRestore);
    platform.BringWindowToTop(window);
    if (platform.SetForegroundWindow(window)) return;

    const std::uint32_t foregroundThread = platform.GetWindowThreadId(foreground);
    const std::uint32_t ownThread = platform.GetCurrentThreadId();
    const std::uint32_t windowThread = platform.GetWindowThreadId(window);
    platform.AttachThreadInput(ownThread, windowThread, true);
    platform.AttachThreadInput(ownThread, foregroundThread, true);
    platform.AttachThreadInput(foregroundThread, windowThread, true);
    if (!platform.SetForegroundWindow(window)) {
        TapAltTwice(platform);
        platform.SetForegroundWindow(window);
    }
    platform.AttachThreadInput(ownThread, windowThread, false);
    platform.AttachThreadInput(ownThread, foregroundThread, false);
    platform.AttachThreadInput(foregroundThread, windowThread, false);
}

void KillWindow(Platform& platform, WindowHandle window)
{
    const std::uint32_t process = platform.GetWindowProcessId(window);
    // The splash window, a box of the runner...: ending them would end the
    // runner itself, or take away a window it still needs.
    if (process == 0 || process == platform.GetCurrentProcessId()) return;
    platform.SendCloseMessage(window, kKillCloseTimeout);
    if (!platform.IsWindow(window)) return;
    platform.TerminateProcessById(process, kKilledExitCode);
}

void KillOtherWindows(Platform& platform) { platform.EnumWindows(KillUnlessMainWindow, &platform); }

}  // namespace pivral
