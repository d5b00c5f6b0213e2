#pragma once
// The seam between the portable interpreter and the operating system.
//
// Every call the interpreter makes to the system goes through one Platform
// object, handed to it at construction. The operations mirror the Win32 calls
// the runner makes, with the arguments and results the runner relies on;
// texts come back as std::string instead of caller buffers, so no caller can
// size a buffer wrongly. Two implementations stand side by side:
// platform/win32 (the real API) and platform/sim (a simulated desktop with a
// virtual clock, used by every unit test and by pivral-sim).
//
// This header carries no native types: windows are opaque handles.
#include <cstdint>
#include <string>
#include <string_view>

namespace pivral {

using WindowHandle = std::uintptr_t;
constexpr WindowHandle kNoWindow = 0;
// A started program, from its start until the handle is closed.
using ProcessHandle = std::uintptr_t;
constexpr ProcessHandle kNoProcess = 0;

// A window's rectangle in screen coordinates, as GetWindowRect gives it.
struct WindowRect {
    int left = 0, top = 0, right = 0, bottom = 0;
};

// The two timers of the main window that drive the engine.
enum class TimerId : int {
    Step = 1,         // the engine's tick
    WaitTimeout = 2,  // the time-out of a window wait
};

struct LocalTime {
    int year = 1970;
    int month = 1;        // 1 to 12
    int day = 1;          // 1 to 31
    int hour = 0;         // 0 to 23
    int minute = 0;
    int second = 0;
    int millisecond = 0;  // 0 to 999
    int weekDay = 0;      // 0 = Sunday to 6 = Saturday
    int yearDay = 1;      // 1 = 1 January
};

// Message box styles and results: the values Windows gives them, because the
// script passes style flags through to the box unchanged.
namespace box {
constexpr unsigned kIconError = 0x10;
constexpr unsigned kSystemModal = 0x1000;
constexpr unsigned kSetForeground = 0x10000;
constexpr int kOk = 1;
}  // namespace box

// Window messages and show commands the interpreter sends, as on Windows.
namespace msg {
constexpr unsigned kCommand = 0x0111;  // WM_COMMAND
}
namespace show {
constexpr int kHide = 0;            // SW_HIDE
constexpr int kShow = 5;            // SW_SHOW
constexpr int kShowNoActivate = 4;  // SW_SHOWNOACTIVATE
constexpr int kMinimize = 6;        // SW_MINIMIZE
constexpr int kShowNormal = 1;      // SW_SHOWNORMAL
constexpr int kShowMaximized = 3;   // SW_SHOWMAXIMIZED
constexpr int kRestore = 9;         // SW_RESTORE
}  // namespace show

// Key event flags and the shift-state bits of a key's layout entry, as on
// Windows.
namespace key {
constexpr unsigned kExtendedKey = 0x1;  // KEYEVENTF_EXTENDEDKEY
constexpr unsigned kKeyUp = 0x2;        // KEYEVENTF_KEYUP
constexpr unsigned kShiftStateShift = 0x01;
constexpr unsigned kShiftStateCtrl = 0x02;
constexpr unsigned kShiftStateAlt = 0x04;
}  // namespace key
namespace msg {
constexpr unsigned kClose = 0x0010;  // WM_CLOSE
}
// ExitWindowsEx flags that the runner itself looks at.
constexpr unsigned kExitWindowsForce = 4;  // EWX_FORCE
// GetExitCodeProcess's answer while the program runs.
constexpr std::uint32_t kStillActive = 259;

// Called for each window an enumeration presents; return false to stop.
using WindowCallback = bool (*)(WindowHandle window, void* context);

class Platform {
public:
    virtual ~Platform() = default;

    // --- Environment: the store of every script variable.
    // Names ignore letter case. Returns false when the variable is not set.
    virtual bool GetEnvironmentVariable(std::string_view name, std::string& value) = 0;
    virtual void SetEnvironmentVariable(std::string_view name, std::string_view value) = 0;

    // --- Clipboard (plain text).
    virtual bool IsClipboardTextAvailable() = 0;
    // Reads at most maxLength characters; false when the text cannot be got
    // although the clipboard announced it.
    virtual bool GetClipboardText(std::string& text, std::size_t maxLength) = 0;
    virtual void SetClipboardText(std::string_view text) = 0;

    // --- Clock and timers.
    virtual LocalTime GetLocalTime() = 0;
    // Seconds since 1970-01-01 UTC.
    virtual std::int64_t GetCalendarTime() = 0;
    virtual void Sleep(int milliseconds) = 0;
    // One-shot timers of the main window: each fires once per arming, with
    // milliseconds from 1 to 0x7FFFFFFF.
    virtual void SetTimer(TimerId id, int milliseconds) = 0;
    virtual void KillTimer(TimerId id) = 0;

    // --- Windows of the desktop.
    virtual WindowHandle GetForegroundWindow() = 0;
    // Presents the top-level windows in Z order, topmost first.
    virtual void EnumWindows(WindowCallback callback, void* context) = 0;
    virtual void EnumChildWindows(WindowHandle parent, WindowCallback callback, void* context) = 0;
    virtual bool IsWindowVisible(WindowHandle window) = 0;
    // At most maxCount - 1 characters of the title or control text.
    virtual std::string GetWindowText(WindowHandle window, int maxCount) = 0;
    // An empty className or title matches any.
    virtual WindowHandle FindWindow(std::string_view className, std::string_view title) = 0;
    virtual void PostMessage(WindowHandle window, unsigned message, std::uintptr_t wParam,
                             std::intptr_t lParam) = 0;
    virtual void ShowWindow(WindowHandle window, int command) = 0;
    virtual void SetWindowText(WindowHandle window, std::string_view text) = 0;
    virtual void MoveWindow(WindowHandle window, int x, int y, int width, int height) = 0;
    // Has the window painted again (its contents have changed).
    virtual void InvalidateWindow(WindowHandle window) = 0;
    virtual int ScreenWidth() = 0;
    virtual int ScreenHeight() = 0;

    // --- Window control: state, foreground forcing, ending a window.
    virtual bool IsWindow(WindowHandle window) = 0;
    virtual bool IsIconic(WindowHandle window) = 0;
    // False (rect untouched) when the window does not exist.
    virtual bool GetWindowRect(WindowHandle window, WindowRect& rect) = 0;
    virtual void BringWindowToTop(WindowHandle window) = 0;
    // False when the system refused to change the foreground window.
    virtual bool SetForegroundWindow(WindowHandle window) = 0;
    // GetWindowThreadProcessId: the thread and process owning a window (0 for none).
    virtual std::uint32_t GetWindowThreadId(WindowHandle window) = 0;
    virtual std::uint32_t GetWindowProcessId(WindowHandle window) = 0;
    virtual std::uint32_t GetCurrentThreadId() = 0;
    virtual std::uint32_t GetCurrentProcessId() = 0;
    virtual void AttachThreadInput(std::uint32_t thread, std::uint32_t toThread, bool attach) = 0;
    // SendMessageTimeoutA with WM_CLOSE, giving up on a hung window; false
    // when the window did not answer within the time.
    virtual bool SendCloseMessage(WindowHandle window, int timeoutMilliseconds) = 0;
    // OpenProcess for termination, TerminateProcess, CloseHandle.
    virtual bool TerminateProcessById(std::uint32_t processId, std::uint32_t exitCode) = 0;

    // --- Processes and the session.
    // CreateProcessA with the command line (program found and parsed by the
    // system's rules), handles not inherited, the runner's environment, the
    // working directory (empty: the runner's own) and the first window's
    // show command. The thread handle is closed at once. False on failure.
    virtual bool CreateProcess(std::string_view commandLine, std::string_view workingDirectory,
                               int showCommand, ProcessHandle& process) = 0;
    // The exit code, or kStillActive while the program runs.
    virtual std::uint32_t GetExitCodeProcess(ProcessHandle process) = 0;
    // True once the program has ended (a zero-time wait on the handle), so an
    // exit code of 259 is not mistaken for a running program.
    virtual bool HasProcessEnded(ProcessHandle process) = 0;
    virtual void CloseProcessHandle(ProcessHandle process) = 0;
    // The system belongs to the NT family (privileges, EWX_FORCE passed on).
    virtual bool IsNtPlatform() = 0;
    // Enables SeShutdownPrivilege in the runner's token; false when the token
    // cannot be opened or the privilege is not held.
    virtual bool EnableShutdownPrivilege() = 0;
    virtual void ExitWindows(unsigned flags) = 0;

    // --- Keyboard.
    // Injects one key event for the window with the keyboard focus; flags
    // combine key::kExtendedKey and key::kKeyUp.
    virtual void KeybdEvent(std::uint8_t virtualKey, std::uint8_t scanCode, unsigned flags) = 0;
    // The key that types ch on the current keyboard layout: the low byte is
    // the virtual key, the high byte the shift state (key::kShiftState*);
    // -1 when no key of the layout types it.
    virtual std::int16_t VkKeyScan(char ch) = 0;
    // The scan code of a virtual key with map type 0; 0 when it has none.
    virtual unsigned MapVirtualKey(unsigned virtualKey, unsigned mapType) = 0;
    // The character in the OEM code page.
    virtual char CharToOem(char ch) = 0;
    // The low byte is the scan code of the key that types the OEM character.
    virtual std::uint32_t OemKeyScan(char oemChar) = 0;
    // Bit 0: the key is toggled on (CapsLock); negative: the key is down.
    virtual std::int16_t GetKeyState(int virtualKey) = 0;

    // --- Dialogs and resources.
    // Shows a modal box and returns the id of the button that closed it.
    virtual int MessageBox(WindowHandle owner, std::string_view text, std::string_view title,
                           unsigned style) = 0;
    // Shows the program's input box (caption title, the prompt above one edit
    // field, typed text shown as asterisks when hidden) and waits until OK or
    // Enter closes it; it cannot be cancelled. Returns false, leaving answer
    // alone, when the box could not be shown.
    virtual bool InputBox(WindowHandle owner, std::string_view title, std::string_view prompt,
                          bool hidden, std::string& answer) = 0;
    // A string of the program's string table; empty when there is none.
    virtual std::string LoadString(int id) = 0;

    // --- The runner's own windows.
    virtual WindowHandle MainWindow() = 0;
    virtual WindowHandle SplashWindow() = 0;
    virtual void AddTrayIcon() = 0;
    virtual void RemoveTrayIcon() = 0;
    // Shows the engine's status text in the main window's status view.
    virtual void ShowStatus(std::string_view text) = 0;
    // Closes the main window at the script's end, even while the user may
    // not close it (the script's own end always closes the runner).
    virtual void CloseMainWindow() = 0;
};

}  // namespace pivral
