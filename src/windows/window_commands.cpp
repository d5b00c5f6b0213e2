// The commands that act on a window found by title and text: activate, show,
// hide, minimise, maximise, restore, close, kill, move, retitle; the If
// commands that test a window; and WinGetActiveStats. A command whose window
// is not found does nothing at all; one that acted delays the next line by
// winDelay.
#include "core/handlers.h"
#include "core/interpreter.h"
#include "core/text.h"
#include "core/variables.h"
#include "windows/window_control.h"
#include "windows/window_matching.h"

namespace pivral {

namespace {

// WinActivate waits for its window to reach the foreground in steps of this
// length, and gives up after kActivateLimit: a window that closes or that the
// system keeps in the background must not hang the runner.
constexpr int kActivatePollStep = 50;
constexpr int kActivateLimit = 2000;

// Reads the window spec (and nothing else) and searches; true when found.
bool FindWindowOfCommand(CommandCall& call)
{
    SetWindowSpec(call.interpreter, call.line, call.position);
    return FindMatchingWindow(call.interpreter) == 0;
}

void EndWindowCommand(Interpreter& in) { in.AddDelay(in.winDelay); }

int ShowCommandOf(CommandId id)
{
    switch (id) {
    case CommandId::WinMinimize: return show::kMinimize;
    case CommandId::WinRestore: return show::kRestore;
    case CommandId::WinHide: return show::kHide;
    case CommandId::WinMaximize: return show::kShowMaximized;
    default: return show::kShow;
    }
}

// A width or height parameter: "default" keeps the window's own.
int SizeOrDefault(const std::string& parameter, int current)
{
    return EqualsIgnoringCase(parameter, "default") ? current : ReadNumber(parameter);
}

// An empty variable name skips that value.
void StoreIfNamed(Interpreter& in, const std::string& name, const std::string& value)
{
    if (!name.empty()) SetVariable(in, name, value);
}

bool IsForegroundMatch(Interpreter& in)
{
    return FindMatchingWindow(in) == 0 && in.foundWindow == in.platform.GetForegroundWindow();
}

}  // namespace

void WinActivateCommand(CommandCall& call)
{
    Interpreter& in = call.interpreter;
    if (!FindWindowOfCommand(call)) return;
    const WindowHandle window = in.foundWindow;
    in.platform.ShowWindow(window, show::kShow);
    ForceActivate(in.platform, window);
    for (int waited = 0; in.platform.GetForegroundWindow() != window && waited < kActivateLimit;
         waited += kActivatePollStep) {
        if (!in.platform.IsWindow(window)) break;
        in.platform.Sleep(kActivatePollStep);
    }
    EndWindowCommand(in);
}

void WinShowStateCommand(CommandCall& call)
{
    Interpreter& in = call.interpreter;
    // WinShow must find the hidden window it is meant to show.
    const bool detectHidden = in.detectHiddenText;
    if (call.id == CommandId::WinShow) in.detectHiddenText = true;
    const bool found = FindWindowOfCommand(call);
    in.detectHiddenText = detectHidden;
    if (!found) return;
    in.platform.ShowWindow(in.foundWindow, ShowCommandOf(call.id));
    EndWindowCommand(in);
}

void WinCloseCommand(CommandCall& call)
{
    Interpreter& in = call.interpreter;
    if (!FindWindowOfCommand(call)) return;
    in.platform.PostMessage(in.foundWindow, msg::kClose, 0, 0);
    EndWindowCommand(in);
}

void WinKillCommand(CommandCall& call)
{
    Interpreter& in = call.interpreter;
    if (!FindWindowOfCommand(call)) return;
    KillWindow(in.platform, in.foundWindow);
    EndWindowCommand(in);
}

void WinMoveCommand(CommandCall& call)
{
    Interpreter& in = call.interpreter;
    SetWindowSpec(in, call.line, call.position);
    const int x = ReadNumber(call.NextParameter());
    const int y = ReadNumber(call.NextParameter());
    const std::string width = call.NextParameter();
    const std::string height = call.LastParameter();
    if (FindMatchingWindow(in) != 0) return;
    WindowRect rect;
    in.platform.GetWindowRect(in.foundWindow, rect);
    in.platform.MoveWindow(in.foundWindow, x, y, SizeOrDefault(width, rect.right - rect.left),
                           SizeOrDefault(height, rect.bottom - rect.top));
    EndWindowCommand(in);
}

void WinSetTitleCommand(CommandCall& call)
{
    Interpreter& in = call.interpreter;
    SetWindowSpec(in, call.line, call.position);
    const std::string title = call.LastParameter();
    if (FindMatchingWindow(in) != 0) return;
    in.platform.SetWindowText(in.foundWindow, title);
    EndWindowCommand(in);
}

void IfWinExistCommand(CommandCall& call)
{
    Interpreter& in = call.interpreter;
    SetWindowSpec(in, call.line, call.position);
    const bool exists = FindMatchingWindow(in) == 0;
    if (exists == (call.id == CommandId::IfWinExist)) DispatchCommand(in, call.line, call.position);
}

void IfWinActiveCommand(CommandCall& call)
{
    Interpreter& in = call.interpreter;
    SetWindowSpec(in, call.line, call.position);
    const bool active = IsForegroundMatch(in);
    if (active == (call.id == CommandId::IfWinActive)) DispatchCommand(in, call.line, call.position);
}

// WinGetActiveStats, title, width, height, x, y: the foreground window's
// title and its rectangle in screen coordinates go to the five named
// variables; an empty parameter skips its value. Without a foreground window
// all five are emptied, so a script cannot mistake stale values for the
// current window's.
void WinGetActiveStatsCommand(CommandCall& call)
{
    Interpreter& in = call.interpreter;
    std::string names[5];
    for (int i = 0; i < 4; ++i) names[i] = call.NextParameter();
    names[4] = call.LastParameter();
    const WindowHandle active = in.platform.GetForegroundWindow();
    WindowRect rect;
    if (active == kNoWindow || !in.platform.GetWindowRect(active, rect)) {
        for (const std::string& name : names) StoreIfNamed(in, name, "");
        return;
    }
    StoreIfNamed(in, names[0], in.platform.GetWindowText(active, kMaxText));
    StoreIfNamed(in, names[1], FormatNumber(rect.right - rect.left));
    StoreIfNamed(in, names[2], FormatNumber(rect.bottom - rect.top));
    StoreIfNamed(in, names[3], FormatNumber(rect.left));
    StoreIfNamed(in, names[4], FormatNumber(rect.top));
}

}  // namespace pivral
