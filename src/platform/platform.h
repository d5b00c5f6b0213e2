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
}  // namespace show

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
