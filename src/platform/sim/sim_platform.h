#pragma once
// A simulated desktop for tests and pivral-sim, composed of its parts: the
// windows (sim_desktop.h), processes (sim_system.h), files (sim_files.h),
// keyboard, mouse, INI files and registry. This class adds the runner's own
// windows, the environment and clipboard in memory, the script's message and
// input boxes answered from a queue of scripted answers, and a virtual clock
// on which Sleep advances time and timers fire. Everything that goes out is logged with its virtual time, so
// tests can assert on what happened and when.
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "base/text.h"
#include "platform/platform.h"
#include "platform/sim/sim_desktop.h"
#include "platform/sim/sim_files.h"
#include "platform/sim/sim_system.h"
#include "platform/sim/sim_keyboard.h"
#include "platform/sim/sim_mouse.h"
#include "platform/sim/sim_profile_registry.h"

namespace pivral {

struct SimMessageBox {
    std::int64_t time = 0;
    WindowHandle owner = kNoWindow;
    std::string text;
    std::string title;
    unsigned style = 0;
    bool ownerVisible = false;  // whether the owner was visible while the box was up
    int result = 0;             // the button id returned; 0 when the box failed
};

struct SimInputBox {
    std::int64_t time = 0;
    WindowHandle owner = kNoWindow;
    std::string title;
    std::string prompt;
    bool hidden = false;
    bool ownerVisible = false;
    bool shown = false;  // false when the box could not be shown
    std::string answer;  // what OK closed it with
};

struct SimShowCall {
    std::int64_t time = 0;
    WindowHandle window = kNoWindow;
    int command = 0;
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

    // --- Building the desktop (shorthands for the desktop's own calls).
    WindowHandle AddWindow(const std::string& title, const std::string& className = "SimWindow",
                           bool visible = true)
    {
        return desktop.AddWindow(title, className, visible);
    }
    WindowHandle AddControl(WindowHandle parent, const std::string& text,
                            const std::string& className = "Static", bool visible = true)
    {
        return desktop.AddControl(parent, text, className, visible);
    }
    // A window declared to appear later does not exist until then.
    void Schedule(SimDesktopEvent event);
    void SetForeground(WindowHandle window) { desktop.SetForeground(window); }
    void CloseWindow(WindowHandle window) { desktop.CloseWindow(window); }
    const SimWindow* Window(WindowHandle handle) const { return desktop.Window(handle); }
    SimWindow* Window(WindowHandle handle) { return desktop.Window(handle); }
    // The windows, their Z order and the foreground window (sim_desktop.cpp).
    SimDesktop desktop;
    // The calendar time at virtual time 0, in seconds since 1970 (local = UTC here).
    void SetStartTime(std::int64_t secondsSince1970) { startTime_ = secondsSince1970; }
    // Programs, started processes, foreground rules, shutdown (sim_system.cpp).
    SimSystem system;
    // The file system and the open-file dialogs (sim_files.cpp).
    SimFiles files;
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
    std::uint32_t GetTickCount() override { return static_cast<std::uint32_t>(now_); }
    void WriteStandardError(std::string_view text) override { standardError.append(text); }
    // Records the path; the simulated screen has no pixels to save.
    bool SaveScreenshot(std::string_view path) override
    {
        screenshots.emplace_back(path);
        return true;
    }
    // What the runner wrote to its standard error, and the screenshots it saved.
    std::string standardError;
    std::vector<std::string> screenshots;

    // --- The virtual clock.
    std::int64_t Now() const { return now_; }
    void AdvanceTo(std::int64_t time);
    // The earliest armed timer, if any.
    std::optional<std::pair<std::int64_t, TimerId>> NextTimer() const;
    bool TimerArmed(TimerId id) const { return timers_.count(id) != 0; }

    // --- Answers for the script's boxes, consumed in order by message and
    // input boxes alike. A message box takes a button word (OK, CANCEL,
    // ABORT, RETRY, IGNORE, YES, NO, TRYAGAIN, CONTINUE, any letter case) or
    // a button id in decimal; an input box takes the text typed before OK.
    // The runner's own error boxes take no answer: they are answered OK at
    // once. The sim knows one by asking scriptErrorRecorded, which the
    // session wires to the engine's error record.
    void QueueAnswer(std::string answer) { answers_.push_back(std::move(answer)); }
    std::size_t AnswersLeft() const { return answers_.size(); }
    // Set when a box found no usable answer: the box then fails (message box
    // result 0, input box not shown), onNoAnswer is called so that the run
    // can stop, and this says which box it was.
    const std::string& NoAnswerReason() const { return noAnswerReason_; }
    std::function<void()> onNoAnswer;
    std::function<bool()> scriptErrorRecorded;
    // Makes the input box fail to be created, as a missing dialog resource would.
    bool inputBoxFails = false;

    // --- What went out.
    const std::vector<SimMessageBox>& MessageBoxes() const { return messageBoxes_; }
    const std::vector<SimInputBox>& InputBoxes() const { return inputBoxes_; }
    const std::vector<SimShowCall>& ShowCalls() const { return showCalls_; }
    const std::vector<SimPostedMessage>& PostedMessages() const { return postedMessages_; }
    // The text of the main window's status view (an Edit control, as the
    // runner's, so window searches by text see it).
    const std::string& StatusText() const { return desktop.Window(statusView_)->title; }
    bool TrayIconShown() const { return trayIconShown_; }
    bool CloseRequested() const { return closeRequested_; }
    // The main window's close rule: whether a close request that reaches it
    // (WM_CLOSE from the script itself) may close it; unset: always. The
    // session answers with the script's Break setting.
    std::function<bool()> mainWindowMayClose;
    // A WM_CLOSE posted to the main window waits in the runner's queue until
    // the tick that posted it has returned to the message loop, as on
    // Windows; the session delivers it after each tick.
    void DeliverPostedMessages();
    // Called with each notable event, for pivral-sim's trace.
    std::function<void(std::int64_t time, const std::string& what)> trace;
    // Makes the clipboard announce text that it then does not give.
    bool clipboardFails = false;
    // The keyboard: its layout, CapsLock and the log of injected key events.
    SimKeyboard keyboard;
    // The mouse: the pointer, the log of injected mouse events, BlockInput.
    SimMouse mouse;
    // INI files and the registry, in memory.
    SimProfileStore profiles;
    SimRegistry registry;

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
    // Window control and processes (sim_system.cpp).
    bool IsWindow(WindowHandle window) override;
    bool IsIconic(WindowHandle window) override;
    bool GetWindowRect(WindowHandle window, WindowRect& rect) override;
    void BringWindowToTop(WindowHandle window) override;
    bool SetForegroundWindow(WindowHandle window) override;
    std::uint32_t GetWindowThreadId(WindowHandle window) override;
    std::uint32_t GetWindowProcessId(WindowHandle window) override;
    std::uint32_t GetCurrentThreadId() override { return kSimRunnerThreadId; }
    std::uint32_t GetCurrentProcessId() override { return kSimRunnerProcessId; }
    void AttachThreadInput(std::uint32_t thread, std::uint32_t toThread, bool attach) override;
    bool SendCloseMessage(WindowHandle window, int timeoutMilliseconds) override;
    bool TerminateProcessById(std::uint32_t processId, std::uint32_t exitCode) override;
    bool CreateProcess(std::string_view commandLine, std::string_view workingDirectory, int showCommand,
                       ProcessHandle& process) override;
    std::uint32_t GetExitCodeProcess(ProcessHandle process) override;
    bool HasProcessEnded(ProcessHandle process) override;
    void CloseProcessHandle(ProcessHandle process) override;
    bool IsNtPlatform() override { return system.ntPlatform; }
    bool EnableShutdownPrivilege() override;
    void ExitWindows(unsigned flags) override;
    int ScreenWidth() override { return 1024; }
    int ScreenHeight() override { return 768; }
    int MessageBox(WindowHandle owner, std::string_view text, std::string_view title,
                   unsigned style) override;
    bool InputBox(WindowHandle owner, std::string_view title, std::string_view prompt, bool hidden,
                  std::string& answer) override;
    std::string LoadString(int id) override;
    // Keyboard (sim_keyboard.cpp).
    void KeybdEvent(std::uint8_t virtualKey, std::uint8_t scanCode, unsigned flags) override;
    std::int16_t VkKeyScan(char ch) override;
    unsigned MapVirtualKey(unsigned virtualKey, unsigned mapType) override;
    char CharToOem(char ch) override;
    std::uint32_t OemKeyScan(char oemChar) override;
    std::int16_t GetKeyState(int virtualKey) override;
    // Mouse (sim_mouse.cpp).
    void MouseEvent(unsigned flags, int x, int y) override;
    ScreenPoint GetCursorPos() override;
    bool BlockInput(bool block) override;
    // INI files and registry (sim_profile_registry.cpp).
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
    WindowHandle MainWindow() override { return mainWindow_; }
    WindowHandle SplashWindow() override { return splashWindow_; }
    void AddTrayIcon() override;
    void RemoveTrayIcon() override;
    void ShowStatus(std::string_view text) override;
    void CloseMainWindow() override;

private:
    void Trace(const std::string& what);
    void ApplyEvent(const SimDesktopEvent& event);
    bool TakeAnswer(std::string& answer);
    // A close request reaching a window (WM_CLOSE); false when it refused.
    bool CloseOnRequest(WindowHandle window);
    void EndProcess(SimProcess& process, std::uint32_t exitCode);
    void UpdateProcesses();
    void RunOutOfAnswers(const std::string& reason);
    // The main window's destruction: both timers die and the run ends.
    void DestroyMainWindow();

    std::int64_t now_ = 0;
    std::int64_t startTime_ = 1767225600;  // 2026-01-01 00:00:00, a Thursday
    // Folded name -> name as last set, value. Looked up in any letter case
    // without folding a copy of the name: every line that reads or writes a
    // variable comes here.
    std::map<std::string, std::pair<std::string, std::string>, LessIgnoringCase> environment_;
    std::optional<std::string> clipboard_;
    std::map<TimerId, std::int64_t> timers_;
    std::vector<SimDesktopEvent> pending_;  // sorted by time
    WindowHandle mainWindow_ = kNoWindow;
    WindowHandle splashWindow_ = kNoWindow;
    std::vector<SimMessageBox> messageBoxes_;
    std::vector<SimInputBox> inputBoxes_;
    std::vector<SimShowCall> showCalls_;
    std::deque<std::string> answers_;
    std::string noAnswerReason_;
    std::vector<SimPostedMessage> postedMessages_;
    WindowHandle statusView_ = kNoWindow;
    bool mainWindowClosePosted_ = false;
    bool trayIconShown_ = false;
    bool closeRequested_ = false;
};

}  // namespace pivral
