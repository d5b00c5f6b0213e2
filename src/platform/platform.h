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

// An open registry key, or one of the predefined root keys (reg::k*Root).
using RegistryKey = std::uintptr_t;
// Registry roots, access rights, value types and result codes, as on Windows.
namespace reg {
constexpr RegistryKey kClassesRootKey = 0x80000000;
constexpr RegistryKey kCurrentUserKey = 0x80000001;
constexpr RegistryKey kLocalMachineKey = 0x80000002;
constexpr RegistryKey kUsersKey = 0x80000003;
constexpr RegistryKey kCurrentConfigKey = 0x80000005;
constexpr unsigned kQueryValue = 0x0001;  // KEY_QUERY_VALUE
constexpr unsigned kSetValue = 0x0002;    // KEY_SET_VALUE
constexpr unsigned kRead = 0x20019;       // KEY_READ
constexpr unsigned kWrite = 0x20006;      // KEY_WRITE
constexpr std::uint32_t kTypeText = 1;    // REG_SZ
constexpr std::uint32_t kTypeDword = 4;   // REG_DWORD
constexpr std::int32_t kSuccess = 0;         // ERROR_SUCCESS
constexpr std::int32_t kFileNotFound = 2;    // ERROR_FILE_NOT_FOUND
constexpr std::int32_t kAccessDenied = 5;    // ERROR_ACCESS_DENIED
constexpr std::int32_t kInvalidHandle = 6;   // ERROR_INVALID_HANDLE
constexpr std::int32_t kMoreData = 234;      // ERROR_MORE_DATA
}  // namespace reg

// Mouse event flags, as mouse_event takes them. With kAbsolute, coordinates
// span the screen from 0 to 65535 whatever its size in pixels.
namespace mouse {
constexpr unsigned kMove = 0x0001;
constexpr unsigned kLeftDown = 0x0002;
constexpr unsigned kLeftUp = 0x0004;
constexpr unsigned kRightDown = 0x0008;
constexpr unsigned kRightUp = 0x0010;
constexpr unsigned kAbsolute = 0x8000;
}  // namespace mouse
struct ScreenPoint {
    int x = 0, y = 0;
};

// Called for each window an enumeration presents; return false to stop.
using WindowCallback = bool (*)(WindowHandle window, void* context);

// What WriteNewFile did.
enum class NewFileResult { Written, AlreadyExists, Failed };

// One match of a file search: the name alone, without its directory.
struct FoundFile {
    std::string name;
    bool isDirectory = false;
};
// An open file search (FindFirstFile until FindClose), and a text file open
// for reading (until CloseTextFile).
using FileSearchHandle = std::uintptr_t;
constexpr FileSearchHandle kNoFileSearch = 0;
using TextFileHandle = std::uintptr_t;
constexpr TextFileHandle kNoTextFile = 0;
// Open-file dialog flags, as on Windows.
namespace ofn {
constexpr unsigned kHideReadOnly = 0x4;     // OFN_HIDEREADONLY
constexpr unsigned kPathMustExist = 0x800;  // OFN_PATHMUSTEXIST
constexpr unsigned kFileMustExist = 0x1000; // OFN_FILEMUSTEXIST
}  // namespace ofn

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
    // GetOpenFileNameA with one filter, "All files (*.*)", a name buffer of
    // 260 characters and the flags (ofn::*). False, path untouched, when the
    // user cancelled or the dialog failed (a longer choice fails).
    virtual bool GetOpenFileName(WindowHandle owner, std::string_view initialDirectory,
                                 std::string_view title, unsigned flags, std::string& path) = 0;

    // --- Files and directories. Relative paths start at the current
    // directory; paths the system cannot take simply fail.
    // FindFirstFileA: the first match of a pattern (* and ? in its last
    // part), directories included; kNoFileSearch when nothing matches.
    virtual FileSearchHandle FindFirstFile(std::string_view pattern, FoundFile& found) = 0;
    virtual bool FindNextFile(FileSearchHandle search, FoundFile& found) = 0;
    virtual void FindClose(FileSearchHandle search) = 0;
    virtual bool DeleteFile(std::string_view path) = 0;
    virtual bool CreateDirectory(std::string_view path) = 0;
    // Only an empty directory can be removed.
    virtual bool RemoveDirectory(std::string_view path) = 0;
    // CopyFileA. With failIfExists the system itself refuses an existing
    // target as it creates it, so no other program can slip one in between a
    // test and the copy; without it an existing target is replaced.
    virtual bool CopyFile(std::string_view source, std::string_view target, bool failIfExists) = 0;
    // CreateFileA with CREATE_NEW, then the bytes written raw. A file that
    // could not be written whole (a full disk) is deleted again.
    virtual NewFileResult WriteNewFile(std::string_view path, const std::uint8_t* bytes, std::size_t size) = 0;
    // MoveFileExA within one drive: with replaceExisting an existing target
    // is replaced in one step, otherwise it makes the move fail.
    virtual bool MoveFile(std::string_view from, std::string_view to, bool replaceExisting) = 0;
    // Text mode, as the C library gives it on Windows: reading turns CR LF
    // into LF and ends at a byte 0x1A; writing turns LF into CR LF.
    virtual TextFileHandle OpenTextFileForReading(std::string_view path) = 0;
    // fgets: characters up to and including the next LF, at most
    // maxCharacters; false at the end of the file with nothing read.
    virtual bool ReadTextLine(TextFileHandle file, std::size_t maxCharacters, std::string& line) = 0;
    virtual void CloseTextFile(TextFileHandle file) = 0;
    // Opens for appending in text mode (creating the file), writes, closes;
    // false only when the file cannot be opened.
    virtual bool AppendText(std::string_view path, std::string_view text) = 0;
    // GetModuleFileNameA of the runner itself, read whole; empty when unknown.
    virtual std::string GetModuleFileName() = 0;

    // --- What a run leaves behind for the person who reads it afterwards.
    // Milliseconds since the system started (GetTickCount); wraps after 49 days.
    virtual std::uint32_t GetTickCount() = 0;
    // Writes to the runner's standard error when it has one; nothing otherwise.
    virtual void WriteStandardError(std::string_view text) = 0;
    // Saves the whole screen as a 24-bit BMP file; false when it cannot.
    virtual bool SaveScreenshot(std::string_view path) = 0;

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

    // --- Profile (INI files). A file name without a directory is looked up
    // where the system keeps such files (the Windows directory).
    // GetPrivateProfileStringA: the key's value, or defaultValue when the
    // file, the section or the key is missing; at most maxLength - 1 characters.
    virtual std::string GetPrivateProfileString(std::string_view section, std::string_view key,
                                                std::string_view defaultValue, std::string_view fileName,
                                                std::size_t maxLength) = 0;
    // WritePrivateProfileStringA: writes or replaces the key, creating the
    // file and the section as needed; a null value removes the key.
    virtual bool WritePrivateProfileString(std::string_view section, std::string_view key,
                                           const std::string* value, std::string_view fileName) = 0;

    // --- Registry. Results are the system's codes: reg::kSuccess or why not.
    // RegOpenKeyExA below root (a predefined or an open key); an empty
    // subkey opens root itself.
    virtual std::int32_t RegOpenKeyEx(RegistryKey root, std::string_view subkey, unsigned access,
                                      RegistryKey& key) = 0;
    // RegCreateKeyExA, non-volatile, no class: opens the key or creates it
    // with every missing level.
    virtual std::int32_t RegCreateKeyEx(RegistryKey root, std::string_view subkey, unsigned access,
                                        RegistryKey& key) = 0;
    // RegQueryValueExA without asking the type: the stored bytes, whatever
    // the type; reg::kMoreData when they are longer than maxSize.
    virtual std::int32_t RegQueryValueEx(RegistryKey key, std::string_view valueName, std::size_t maxSize,
                                         std::string& data) = 0;
    // RegSetValueExA; an empty name is the key's default value.
    virtual std::int32_t RegSetValueEx(RegistryKey key, std::string_view valueName, std::uint32_t type,
                                       std::string_view data) = 0;
    virtual std::int32_t RegDeleteValue(RegistryKey key, std::string_view valueName) = 0;
    virtual std::int32_t RegCloseKey(RegistryKey key) = 0;

    // --- Mouse.
    // mouse_event: injects one event (flags combine mouse::k*), data and
    // extra information 0.
    virtual void MouseEvent(unsigned flags, int x, int y) = 0;
    // GetCursorPos: the pointer's position on the screen.
    virtual ScreenPoint GetCursorPos() = 0;
    // BlockInput, looked up in user32.dll at run time because older systems
    // lack it. False, and nothing happens, when the system has none.
    virtual bool BlockInput(bool block) = 0;
};

}  // namespace pivral
