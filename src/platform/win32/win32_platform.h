/*
 * Handles cross between the platform interface and Win32 through the reinterpret_cast pair below,
 * and text goes in by copying each string_view into a std::string for its terminator. The methods
 * are defined in several source files, named above their groups. The only runner-window state is
 * the windows_ pointer, null until AttachWindows, which each runner-window method checks before
 * delegating. Two vectors keep scratch text between calls.
 */
#pragma once
// The platform seam on real Windows: every operation forwards to the ANSI
// Win32 call it mirrors. The runner's own windows (main window, splash, tray
// icon, status view) are reached through the attached RunnerWindows.
#include "platform/win32/win32_api.h"

#include <vector>

#include "platform/platform.h"
#include "platform/win32/runner_windows.h"

namespace pivral::win32 {

// Only reinterprets the bits, so a handle from FromHwnd comes back unchanged through ToHwnd and
// the platform keeps no table of windows.
inline HWND ToHwnd(WindowHandle window) { return reinterpret_cast<HWND>(window); }
inline WindowHandle FromHwnd(HWND window) { return reinterpret_cast<WindowHandle>(window); }

// A string_view is not terminated; the API wants terminated text.
inline std::string Terminated(std::string_view text) { return std::string(text); }

// Final, with every Platform operation overridden here; the #undefs of win32_api.h are what let
// these methods keep names like MessageBox and LoadString.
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

    // The current foreground window of any process, converted as it is, including the null handle
    // when there is none.
    WindowHandle GetForegroundWindow() override;
    // The callback runs synchronously, once for each top-level window, with context passed through
    // unchanged; returning false from it stops the enumeration.
    void EnumWindows(WindowCallback callback, void* context) override;
    void EnumChildWindows(WindowHandle parent, WindowCallback callback, void* context) override;
    bool IsWindowVisible(WindowHandle window) override;
    // The result holds at most maxCount - 1 characters (256 gives up to 255) and is empty when
    // maxCount is 1 or less; it is cut at the first null in what the window copied.
    std::string GetWindowText(WindowHandle window, int maxCount) override;
    // An empty className or title is passed as null, so that part matches any window.
    WindowHandle FindWindow(std::string_view className, std::string_view title) override;
    // Queues the message and returns at once; a failed post is not reported.
    void PostMessage(WindowHandle window, unsigned message, std::uintptr_t wParam,
                     std::intptr_t lParam) override;
    void ShowWindow(WindowHandle window, int command) override;
    void SetWindowText(WindowHandle window, std::string_view text) override;
    // Repaint is requested, so the window is redrawn at its new place.
    void MoveWindow(WindowHandle window, int x, int y, int width, int height) override;
    // Marks the whole client area for repainting with its background erased; the painting itself
    // happens later, through the window's messages.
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

    // Returns what MessageBoxA returns: the button chosen, or 0 when no box could be shown.
    int MessageBox(WindowHandle owner, std::string_view text, std::string_view title,
                   unsigned style) override;
    bool InputBox(WindowHandle owner, std::string_view title, std::string_view prompt, bool hidden,
                  std::string& answer) override;
    // The string of that id in the executable's own string table, up to 4096 characters; empty
    // when the id has no entry.
    std::string LoadString(int id) override;

    // files_win32.cpp
    bool GetOpenFileName(WindowHandle owner, std::string_view initialDirectory, std::string_view title,
                         unsigned flags, std::string& path) override;
    FileSearchHandle FindFirstFile(std::string_view pattern, FoundFile& found) override;
    bool FindNextFile(FileSearchHandle search, FoundFile& found) override;
    void FindClose(FileSearchHandle search) override;
    bool DeleteFile(std::string_view path) override;
    bool CreateDirectory(std::string_view path) override;
    bool RemoveDirectory(std::string_view path) override;
    bool CopyFile(std::string_view source, std::string_view target, bool failIfExists) override;
    NewFileResult WriteNewFile(std::string_view path, const std::uint8_t* bytes, std::size_t size) override;
    bool MoveFile(std::string_view from, std::string_view to, bool replaceExisting) override;
    TextFileHandle OpenTextFileForReading(std::string_view path) override;
    bool ReadTextLine(TextFileHandle file, std::size_t maxCharacters, std::string& line) override;
    void CloseTextFile(TextFileHandle file) override;
    bool AppendText(std::string_view path, std::string_view text) override;
    std::string GetModuleFileName() override;
    std::uint32_t GetTickCount() override;
    void WriteStandardError(std::string_view text) override;
    bool SaveScreenshot(std::string_view path) override;

    // keyboard_win32.cpp
    void KeybdEvent(std::uint8_t virtualKey, std::uint8_t scanCode, unsigned flags) override;
    std::int16_t VkKeyScan(char ch) override;
    unsigned MapVirtualKey(unsigned virtualKey, unsigned mapType) override;
    char CharToOem(char ch) override;
    std::uint32_t OemKeyScan(char oemChar) override;
    std::int16_t GetKeyState(int virtualKey) override;

    // mouse_win32.cpp
    void MouseEvent(unsigned flags, int x, int y) override;
    ScreenPoint GetCursorPos() override;
    bool BlockInput(bool block) override;

    // registry_win32.cpp (INI files and the registry)
    std::string GetPrivateProfileString(std::string_view section, std::string_view key,
                                        std::string_view defaultValue, std::string_view fileName,
                                        std::size_t maxLength) override;
    bool WritePrivateProfileString(std::string_view section, std::string_view key, const std::string* value,
                                   std::string_view fileName) override;
    std::int32_t RegOpenKeyEx(RegistryKey root, std::string_view subkey, unsigned access,
                              RegistryKey& key) override;
    std::int32_t RegCreateKeyEx(RegistryKey root, std::string_view subkey, unsigned access,
                                RegistryKey& key) override;
    std::int32_t RegQueryValueEx(RegistryKey key, std::string_view valueName, std::size_t maxSize,
                                 std::string& data) override;
    std::int32_t RegSetValueEx(RegistryKey key, std::string_view valueName, std::uint32_t type,
                               std::string_view data) override;
    std::int32_t RegDeleteValue(RegistryKey key, std::string_view valueName) override;
    std::int32_t RegCloseKey(RegistryKey key) override;

    WindowHandle MainWindow() override;
    WindowHandle SplashWindow() override;
    // These four delegate to the attached RunnerWindows and do nothing while none is attached.
    void AddTrayIcon() override;
    void RemoveTrayIcon() override;
    void ShowStatus(std::string_view text) override;
    void CloseMainWindow() override;

private:
    HWND MainHwnd() const { return windows_ ? windows_->MainWindowHandle() : nullptr; }

    // Not owned: RunnerWindows has a protected non-virtual destructor, so nothing deletes it
    // through this pointer, and the attached object must stay alive for as long as it is attached.
    RunnerWindows* windows_ = nullptr;
    // assign() refills it to maxCount characters on each call but never shrinks its capacity, so
    // it stays as large as the largest request so far.
    std::vector<char> titleBuffer_;  // GetWindowText's, kept between calls
    std::vector<char> valueBuffer_;  // GetEnvironmentVariable's, likewise
};

}  // namespace pivral::win32
