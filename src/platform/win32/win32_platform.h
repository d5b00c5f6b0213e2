#pragma once
// The platform seam on real Windows: every operation forwards to the ANSI
// Win32 call it mirrors. The runner's own windows (main window, splash, tray
// icon, status view) are reached through the attached RunnerWindows.
#include "platform/win32/win32_api.h"

#include "platform/platform.h"
#include "platform/win32/runner_windows.h"

namespace pivral::win32 {

inline HWND ToHwnd(WindowHandle window) { return reinterpret_cast<HWND>(window); }
inline WindowHandle FromHwnd(HWND window) { return reinterpret_cast<WindowHandle>(window); }

// A string_view is not terminated; the API wants terminated text.
inline std::string Terminated(std::string_view text) { return std::string(text); }

class Win32Platform final : public Platform {
public:
    // Until windows are attached, the runner-window operations do nothing and
    // MainWindow() is kNoWindow (boxes then have no owner).
    void AttachWindows(RunnerWindows* windows) { windows_ = windows; }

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
    int ScreenWidth() override;
    int ScreenHeight() override;

    // window_control_win32.cpp
    bool IsWindow(WindowHandle window) override;
    bool IsIconic(WindowHandle window) override;
    bool GetWindowRect(WindowHandle window, WindowRect& rect) override;
    void BringWindowToTop(WindowHandle window) override;
    bool SetForegroundWindow(WindowHandle window) override;
    std::uint32_t GetWindowThreadId(WindowHandle window) override;
    std::uint32_t GetWindowProcessId(WindowHandle window) override;
    std::uint32_t GetCurrentThreadId() override;
    std::uint32_t GetCurrentProcessId() override;
    void AttachThreadInput(std::uint32_t thread, std::uint32_t toThread, bool attach) override;
    bool SendCloseMessage(WindowHandle window, int timeoutMilliseconds) override;
    bool TerminateProcessById(std::uint32_t processId, std::uint32_t exitCode) override;

    // processes_win32.cpp
    bool CreateProcess(std::string_view commandLine, std::string_view workingDirectory, int showCommand,
                       ProcessHandle& process) override;
    std::uint32_t GetExitCodeProcess(ProcessHandle process) override;
    bool HasProcessEnded(ProcessHandle process) override;
    void CloseProcessHandle(ProcessHandle process) override;
    bool IsNtPlatform() override;
    bool EnableShutdownPrivilege() override;
    void ExitWindows(unsigned flags) override;

    int MessageBox(WindowHandle owner, std::string_view text, std::string_view title,
                   unsigned style) override;
    bool InputBox(WindowHandle owner, std::string_view title, std::string_view prompt, bool hidden,
                  std::string& answer) override;
    std::string LoadString(int id) override;

    // keyboard_win32.cpp
    void KeybdEvent(std::uint8_t virtualKey, std::uint8_t scanCode, unsigned flags) override;
    std::int16_t VkKeyScan(char ch) override;
    unsigned MapVirtualKey(unsigned virtualKey, unsigned mapType) override;
    char CharToOem(char ch) override;
    std::uint32_t OemKeyScan(char oemChar) override;
    std::int16_t GetKeyState(int virtualKey) override;

    WindowHandle MainWindow() override;
    WindowHandle SplashWindow() override;
    void AddTrayIcon() override;
    void RemoveTrayIcon() override;
    void ShowStatus(std::string_view text) override;
    void CloseMainWindow() override;

private:
    HWND MainHwnd() const { return windows_ ? windows_->MainWindowHandle() : nullptr; }

    RunnerWindows* windows_ = nullptr;
};

}  // namespace pivral::win32
