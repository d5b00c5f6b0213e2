#pragma once
// A simulated desktop for tests and pivral-sim: top-level windows with child
// controls, a Z order and a foreground window, the environment and clipboard
// in memory, message boxes answered at once, and a virtual clock on which
// Sleep advances time and timers fire. Everything that goes out is logged
// with its virtual time, so tests can assert on what happened and when.
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "platform/platform.h"

namespace pivral {

struct SimWindow {
    WindowHandle handle = kNoWindow;
    WindowHandle parent = kNoWindow;  // kNoWindow for a top-level window
    std::string title;                // a control's text for a child
    std::string className;
    bool visible = true;
    bool exists = true;
    int x = 0, y = 0, width = 0, height = 0;
    std::vector<WindowHandle> children;
};

struct SimMessageBox {
    std::int64_t time = 0;
    WindowHandle owner = kNoWindow;
    std::string text;
    std::string title;
    unsigned style = 0;
};

struct SimPostedMessage {
    WindowHandle window;
    unsigned message;
    std::uintptr_t wParam;
    std::intptr_t lParam;
};

// A change of the desktop that happens by itself at a virtual time.
struct SimDesktopEvent {
    enum class Kind { Appear, Activate, Close, Show, Hide, Retitle };
    std::int64_t time = 0;
    Kind kind = Kind::Appear;
    WindowHandle window = kNoWindow;
    std::string text;  // the new title for Retitle
};

class SimPlatform : public Platform {
public:
    SimPlatform();

    // --- Building the desktop.
    WindowHandle AddWindow(const std::string& title, const std::string& className = "SimWindow",
                           bool visible = true);
    WindowHandle AddControl(WindowHandle parent, const std::string& text,
                            const std::string& className = "Static", bool visible = true);
    // A window declared to appear later does not exist until then.
    void Schedule(SimDesktopEvent event);
    void SetForeground(WindowHandle window);
    void CloseWindow(WindowHandle window);
    const SimWindow* Window(WindowHandle handle) const;
    SimWindow* Window(WindowHandle handle);
    // The calendar time at virtual time 0, in seconds since 1970 (local = UTC here).
    void SetStartTime(std::int64_t secondsSince1970) { startTime_ = secondsSince1970; }

    // --- The virtual clock.
    std::int64_t Now() const { return now_; }
    void AdvanceTo(std::int64_t time);
    // The earliest armed timer, if any.
    std::optional<std::pair<std::int64_t, TimerId>> NextTimer() const;
    bool TimerArmed(TimerId id) const { return timers_.count(id) != 0; }

    // --- What went out.
    const std::vector<SimMessageBox>& MessageBoxes() const { return messageBoxes_; }
    const std::vector<SimPostedMessage>& PostedMessages() const { return postedMessages_; }
    const std::string& StatusText() const { return statusText_; }
    bool TrayIconShown() const { return trayIconShown_; }
    bool CloseRequested() const { return closeRequested_; }
    // Called with each notable event, for pivral-sim's trace.
    std::function<void(std::int64_t time, const std::string& what)> trace;
    // Makes the clipboard announce text that it then does not give.
    bool clipboardFails = false;

    // --- Platform.
    bool GetEnvironmentVariable(std::string_view name, std::string& value) override;
    void SetEnvironmentVariable(std::string_view name, std::string_view value) override;
    bool IsClipboardTextAvailable() override;
    bool GetClipboardText(std::string& text, std::size_t maxLength) override;
    void SetClipboardText(std::string_view text) override;
    LocalTime GetLocalTime() override;
    std::int64_t GetCalendarTime() override;
    void Sleep(int milliseconds) override;
    void SetTimer(TimerId id, int milliseconds) override;
    void KillTimer(TimerId id) override;
    WindowHandle GetForegroundWindow() override;
    void EnumWindows(WindowCallback callback, void* context) override;
    void EnumChildWindows(WindowHandle parent, WindowCallback callback, void* context) override;
    bool IsWindowVisible(WindowHandle window) override;
    std::string GetWindowText(WindowHandle window, int maxCount) override;
    WindowHandle FindWindow(std::string_view className, std::string_view title) override;
    void PostMessage(WindowHandle window, unsigned message, std::uintptr_t wParam,
                     std::intptr_t lParam) override;
    void ShowWindow(WindowHandle window, int command) override;
    void SetWindowText(WindowHandle window, std::string_view text) override;
    void MoveWindow(WindowHandle window, int x, int y, int width, int height) override;
    void InvalidateWindow(WindowHandle window) override;
    int ScreenWidth() override { return 1024; }
    int ScreenHeight() override { return 768; }
    int MessageBox(WindowHandle owner, std::string_view text, std::string_view title,
                   unsigned style) override;
    std::string LoadString(int id) override;
    WindowHandle MainWindow() override { return mainWindow_; }
    WindowHandle SplashWindow() override { return splashWindow_; }
    void AddTrayIcon() override;
    void RemoveTrayIcon() override;
    void ShowStatus(std::string_view text) override;
    void CloseMainWindow() override;

private:
    void Trace(const std::string& what);
    void ApplyEvent(const SimDesktopEvent& event);
    void BringToTop(WindowHandle window);
    bool Alive(WindowHandle window) const;

    std::int64_t now_ = 0;
    std::int64_t startTime_ = 1767225600;  // 2026-01-01 00:00:00, a Thursday
    std::map<std::string, std::pair<std::string, std::string>> environment_;  // folded -> name, value
    std::optional<std::string> clipboard_;
    std::map<TimerId, std::int64_t> timers_;
    std::map<WindowHandle, SimWindow> windows_;
    std::vector<WindowHandle> zOrder_;  // top-level windows, topmost first
    std::vector<SimDesktopEvent> pending_;  // sorted by time
    WindowHandle nextHandle_ = 0x100;
    WindowHandle foreground_ = kNoWindow;
    WindowHandle mainWindow_ = kNoWindow;
    WindowHandle splashWindow_ = kNoWindow;
    std::vector<SimMessageBox> messageBoxes_;
    std::vector<SimPostedMessage> postedMessages_;
    std::string statusText_;
    bool trayIconShown_ = false;
    bool closeRequested_ = false;
};

}  // namespace pivral
