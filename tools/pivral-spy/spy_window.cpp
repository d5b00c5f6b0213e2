/*
 * Runs the inspector's top-level window. WM_CREATE allocates a SpyState kept in the window's user
 * data, builds a read-only report box, a status line and two buttons, registers F8 as a hot key
 * and starts a 150 ms timer. Each tick re-reads the desktop through the platform seam, and the
 * report box is rewritten only when its text changed. F8 or the Freeze button toggle freezing, and
 * the Copy button puts the WinWait line on the clipboard. WM_DESTROY stops the timer and hot key,
 * frees the state and ends the message loop.
 */
#include "spy_window.h"

#include "platform/win32/win32_platform.h"
#include "spy_report.h"
#include "spy_resources.h"

namespace pivral::spy {

namespace {

constexpr char kClassName[] = "PivralSpy";
constexpr char kTitle[] = "Pivral Spy";
constexpr UINT_PTR kRefreshTimer = 1;
constexpr UINT kRefreshMilliseconds = 150;
constexpr int kFreezeHotKey = 1;
constexpr int kMargin = 8;
constexpr int kButtonHeight = 26;
constexpr int kLineHeight = 20;

// One per inspector window, owned through GWLP_USERDATA from OnCreate until OnDestroy deletes it;
// shownReport is the last text handed to the report box.
struct SpyState {
    win32::Win32Platform platform;
    SpyView view;
    std::string shownReport;
    HWND report = nullptr;
    HWND copyButton = nullptr;
    HWND freezeButton = nullptr;
    HWND copied = nullptr;
    HFONT font = nullptr;
};

// Null before OnCreate stores the state and after OnDestroy clears it.
SpyState* StateOf(HWND window) { return reinterpret_cast<SpyState*>(::GetWindowLongPtrA(window, GWLP_USERDATA)); }

void ShowReport(SpyState& state)
{
    const std::string text = FormatReport(state.view);
    if (text == state.shownReport) return;  // unchanged: no flicker, scroll position kept
    state.shownReport = text;
    ::SetWindowTextA(state.report, text.c_str());
}

// Reads the desktop again, unless the pointer rests on the inspector itself:
// moving to its buttons must not replace what it shows.
void Refresh(HWND self, SpyState& state)
{
    if (state.view.frozen) return;
    POINT pointer;
    // If the cursor position cannot be read, the previous view stays as it is.
    if (!::GetCursorPos(&pointer)) return;
    const HWND under = ::WindowFromPoint(pointer);
    // GA_ROOT climbs from a child control to its top-level window, so pointing at another
    // program's button still reports that program's window.
    const HWND top = under != nullptr ? ::GetAncestor(under, GA_ROOT) : nullptr;
    if (top == self) return;
    const ClassNameReader classNameOf = ClassNameOf;
    SpyView& view = state.view;
    view.pointed = ReadWindowFacts(state.platform, win32::FromHwnd(top), classNameOf);
    // Only a child under the pointer yields a control text, read with a 4096-character cap; on the
    // top-level window itself the text is empty.
    view.pointedControl = under != nullptr && under != top
                              ? state.platform.GetWindowText(win32::FromHwnd(under), 4096)
                              : std::string();
    view.active = ReadWindowFacts(state.platform, state.platform.GetForegroundWindow(), classNameOf);
    view.mouse = MouseGetPos(state.platform);
    // With nothing under the pointer the line stays empty, which CopyLine answers with "Nothing to
    // copy yet".
    view.line = top != nullptr ? ChooseWinWaitLine(state.platform, view.pointed) : WinWaitLine{};
    ShowReport(state);
}

void ToggleFreeze(HWND self, SpyState& state)
{
    state.view.frozen = !state.view.frozen;
    ::SetWindowTextA(state.freezeButton, state.view.frozen ? "&Go on (F8)" : "&Freeze (F8)");
    // Unfreezing reads the desktop at once, without waiting for the next tick. Freezing skips that
    // read, and ShowReport then adds the FROZEN banner to the unchanged view.
    if (!state.view.frozen) Refresh(self, state);
    ShowReport(state);
}

void CopyLine(SpyState& state)
{
    const std::string& line = state.view.line.line;
    // The line is empty before the first successful refresh or while no window is under the
    // pointer.
    if (line.empty()) {
        ::SetWindowTextA(state.copied, "Nothing to copy yet: point at a window first.");
        return;
    }
    state.platform.SetClipboardText(line);
    ::SetWindowTextA(state.copied, ("Copied: " + line).c_str());
}

// Controls are created with zero size; Layout gives them their places when WM_SIZE arrives.
HWND AddControl(HWND parent, const char* className, const char* text, DWORD style, int id, HFONT font)
{
    const HWND control =
        ::CreateWindowExA(0, className, text, WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS | style, 0, 0, 0, 0, parent,
                          reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)), ::GetModuleHandleA(nullptr), nullptr);
    ::SendMessageA(control, WM_SETFONT, reinterpret_cast<WPARAM>(font), TRUE);
    return control;
}

void Layout(SpyState& state, int width, int height)
{
    // Layout runs bottom-up. For a client height of 500, buttonTop is 500-8-26=466 and copiedTop
    // is 466-8-20=438. The report box gets a height of 438-16=422.
    const int buttonTop = height - kMargin - kButtonHeight;
    const int copiedTop = buttonTop - kMargin - kLineHeight;
    ::MoveWindow(state.report, kMargin, kMargin, width - 2 * kMargin, copiedTop - 2 * kMargin, TRUE);
    ::MoveWindow(state.copied, kMargin, copiedTop, width - 2 * kMargin, kLineHeight, TRUE);
    ::MoveWindow(state.copyButton, kMargin, buttonTop, 180, kButtonHeight, TRUE);
    ::MoveWindow(state.freezeButton, kMargin * 2 + 180, buttonTop, 120, kButtonHeight, TRUE);
}

bool OnCreate(HWND self)
{
    auto* state = new SpyState;
    ::SetWindowLongPtrA(self, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(state));
    // A fixed-pitch font keeps the report's columns, such as "Title:" and "Class:", lined up.
    state->font = static_cast<HFONT>(::GetStockObject(ANSI_FIXED_FONT));
    const auto gui = static_cast<HFONT>(::GetStockObject(DEFAULT_GUI_FONT));
    state->report = AddControl(self, "EDIT", "",
                               WS_BORDER | WS_VSCROLL | WS_HSCROLL | ES_MULTILINE | ES_READONLY | ES_AUTOVSCROLL |
                                   ES_AUTOHSCROLL,
                               IDC_SPY_REPORT, state->font);
    state->copied = AddControl(self, "STATIC", "Point at a window. F8 freezes the view.", SS_LEFT | SS_NOPREFIX,
                               IDC_SPY_COPIED, gui);
    state->copyButton = AddControl(self, "BUTTON", "&Copy WinWait line", BS_PUSHBUTTON | WS_TABSTOP, IDC_SPY_COPY, gui);
    state->freezeButton = AddControl(self, "BUTTON", "&Freeze (F8)", BS_PUSHBUTTON | WS_TABSTOP, IDC_SPY_FREEZE, gui);
    // Another program may own F8 already; the button still freezes then.
    ::RegisterHotKey(self, kFreezeHotKey, 0, VK_F8);
    ::SetTimer(self, kRefreshTimer, kRefreshMilliseconds, nullptr);
    // Only the report box decides success; false makes WM_CREATE return -1, so window creation
    // fails.
    return state->report != nullptr;
}

void OnDestroy(HWND self)
{
    ::KillTimer(self, kRefreshTimer);
    ::UnregisterHotKey(self, kFreezeHotKey);
    // The state is freed and the user data cleared, so any message after this one reaches
    // DefWindowProcA through the null check.
    delete StateOf(self);
    ::SetWindowLongPtrA(self, GWLP_USERDATA, 0);
    ::PostQuitMessage(0);
}

LRESULT CALLBACK SpyWindowProc(HWND self, UINT message, WPARAM wParam, LPARAM lParam)
{
    // WM_CREATE is handled before the state lookup because the state does not exist until OnCreate
    // makes it.
    if (message == WM_CREATE) return OnCreate(self) ? 0 : -1;
    SpyState* state = StateOf(self);
    // Messages that arrive before WM_CREATE, such as WM_NCCREATE, or after destruction get default
    // handling.
    if (state == nullptr) return ::DefWindowProcA(self, message, wParam, lParam);
    switch (message) {
    case WM_TIMER: Refresh(self, *state); return 0;
    case WM_HOTKEY: ToggleFreeze(self, *state); return 0;
    case WM_SIZE:
        // For WM_SIZE the low and high words of lParam are the new client width and height.
        Layout(*state, LOWORD(lParam), HIWORD(lParam));
        // Under Wine a moved control can leave a stale picture of a sibling.
        ::InvalidateRect(self, nullptr, TRUE);
        return 0;
    case WM_COMMAND:
        // The low word of wParam is the id of the button that was clicked.
        if (LOWORD(wParam) == IDC_SPY_COPY) CopyLine(*state);
        else if (LOWORD(wParam) == IDC_SPY_FREEZE) ToggleFreeze(self, *state);
        return 0;
    case WM_DESTROY: OnDestroy(self); return 0;
    default: return ::DefWindowProcA(self, message, wParam, lParam);
    }
}

}  // namespace

std::string ClassNameOf(WindowHandle window)
{
    // The buffer holds up to 255 characters; if GetClassNameA fails, the name stays empty.
    char name[256] = "";
    ::GetClassNameA(win32::ToHwnd(window), name, sizeof name);
    return name;
}

bool CreateSpyWindow(HINSTANCE instance, int showCommand)
{
    WNDCLASSA windowClass = {};
    windowClass.lpfnWndProc = SpyWindowProc;
    windowClass.hInstance = instance;
    windowClass.hIcon = ::LoadIconA(instance, MAKEINTRESOURCEA(IDI_SPY));
    windowClass.hCursor = ::LoadCursorA(nullptr, MAKEINTRESOURCEA(32512));  // IDC_ARROW
    // A system colour index plus one is the Win32 way of naming that colour's brush in a window
    // class.
    windowClass.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
    windowClass.lpszClassName = kClassName;
    if (!::RegisterClassA(&windowClass)) return false;
    // Topmost, so it stays in sight while the pointer visits other windows.
    const HWND window = ::CreateWindowExA(WS_EX_TOPMOST, kClassName, kTitle, WS_OVERLAPPEDWINDOW, CW_USEDEFAULT,
                                          CW_USEDEFAULT, 600, 540, nullptr, nullptr, instance, nullptr);
    if (window == nullptr) return false;
    ::ShowWindow(window, showCommand);
    ::UpdateWindow(window);
    return true;
}

}  // namespace pivral::spy
