#pragma once
// The runner's main window: normally hidden, it owns the engine's timers,
// shows the status view, carries the tray icon and its menu, the pause item
// of its system menu, and decides whether the user may close the script.
// It provides the runner's own windows to the platform (RunnerWindows).
#include <string>
#include <string_view>

#include "core/interpreter.h"
#include "platform/win32/runner_windows.h"
#include "platform/win32/win32_api.h"

namespace pivral::shell {

constexpr const char* kMainWindowTitle = "Compiled Pivral v2.64 Script.";
constexpr int kMainWindowWidth = 625;
constexpr int kMainWindowHeight = 300;
constexpr int kStatusViewId = 1;
// The system menu's pause item and its replacement while paused.
constexpr UINT kSysPauseItem = 1;
constexpr UINT kSysResumeItem = 2;
constexpr UINT kTrayCallbackMessage = WM_USER + 1;
constexpr UINT kTrayIconId = 1;
// The tip of the oldest tray record holds 63 characters and the terminator.
constexpr std::size_t kTrayTipLength = 63;

class MainWindow final : public win32::RunnerWindows {
public:
    MainWindow(HINSTANCE instance, Interpreter& interpreter, std::string exeName);
    MainWindow(const MainWindow&) = delete;
    MainWindow& operator=(const MainWindow&) = delete;

    // Creates the window with its status view and hidden splash window,
    // arms the first tick, then minimises and hides it (which adds the tray
    // icon). False when any of the windows cannot be created.
    bool CreateMainWindow();

    static LRESULT CALLBACK MainWindowProc(HWND window, UINT message, WPARAM wParam,
                                           LPARAM lParam);

    // RunnerWindows
    HWND MainWindowHandle() const override { return window_; }
    HWND SplashWindowHandle() const override { return splash_; }
    void AddTrayIcon() override;
    void RemoveTrayIcon() override;
    void ShowStatus(std::string_view text) override;
    void CloseMainWindow() override;

    void SetPaused(bool paused);
    void OnTrayNotify(LPARAM mouseMessage);

    const std::string& StatusCopy() const { return statusCopy_; }
    bool TrayIconShown() const { return trayIconShown_; }

private:
    LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam);
    bool OnCreate();
    void OnDestroy();
    void OnSize(WPARAM sizeType, LPARAM clientSize);
    LRESULT OnClose();
    bool OnCommand(WORD id);
    bool OnSysCommand(WORD id);
    void OnTimer(UINT_PTR id);
    void ShowTrayMenu();

    HINSTANCE instance_;
    Interpreter& interpreter_;
    std::string exeName_;
    std::string statusCopy_;
    bool trayIconShown_ = false;
    bool closeRequested_ = false;
    bool stepping_ = false;  // a tick of the step timer is running
    HWND window_ = nullptr;
    HWND statusView_ = nullptr;
    HWND splash_ = nullptr;
};

}  // namespace pivral::shell
