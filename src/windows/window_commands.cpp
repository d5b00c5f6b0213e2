// The commands that act on a window found by title and text: activate, show,
// hide, minimise, maximise, restore, close, kill, move, retitle; and the If
// commands that test a window. A command whose window is not found does
// nothing at all; one that acted delays the next line by winDelay.
#include "base/text.h"
#include "core/interpreter.h"
#include "core/window_search.h"
#include "windows/command_entries.h"
#include "windows/window_control.h"

namespace pivral {

namespace {

// WinActivate waits for its window to reach the foreground in steps of this
// length, and gives up after kActivateLimit: a window that closes or that the
// system keeps in the background must not hang the runner.
constexpr int kActivatePollStep = 50;
constexpr int kActivateLimit = 2000;

// Reads the window spec (and nothing else) and searches.
WindowHandle FindWindowOfCommand(CommandCall& call)
{
    Interpreter& in = call.interpreter;
    SetWindowSpec(in.search, call.line, call.position);
    return FindMatchingWindow(in.platform, in.search);
}

void EndWindowCommand(Interpreter& in) { in.AddDelay(in.settings.winDelay); }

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

}  // namespace

void WinActivateCommand(CommandCall& call)
{
    Interpreter& in = call.interpreter;
    const WindowHandle window = FindWindowOfCommand(call);
    if (window == kNoWindow) return;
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
    SetWindowSpec(in.search, call.line, call.position);
    // WinShow must find the hidden window it is meant to show.
    Interpreter::WindowSearch search = in.search;
    if (call.id == CommandId::WinShow) search.detectHiddenText = true;
    const WindowHandle window = FindMatchingWindow(in.platform, search);
    if (window == kNoWindow) return;
    in.platform.ShowWindow(window, ShowCommandOf(call.id));
    EndWindowCommand(in);
}

void WinCloseCommand(CommandCall& call)
{
    Interpreter& in = call.interpreter;
    const WindowHandle window = FindWindowOfCommand(call);
    if (window == kNoWindow) return;
    in.platform.PostMessage(window, msg::kClose, 0, 0);
    EndWindowCommand(in);
}

void WinKillCommand(CommandCall& call)
{
    Interpreter& in = call.interpreter;
    const WindowHandle window = FindWindowOfCommand(call);
    if (window == kNoWindow) return;
    KillWindow(in.platform, window);
    EndWindowCommand(in);
}

void WinMoveCommand(CommandCall& call)
{
    Interpreter& in = call.interpreter;
    SetWindowSpec(in.search, call.line, call.position);
    const int x = ReadNumber(call.NextParameter());
    const int y = ReadNumber(call.NextParameter());
    const std::string width = call.NextParameter();
    const std::string height = call.LastParameter();
    const WindowHandle window = FindMatchingWindow(in.platform, in.search);
    if (window == kNoWindow) return;
    WindowRect rect;
    in.platform.GetWindowRect(window, rect);
    in.platform.MoveWindow(window, x, y, SizeOrDefault(width, rect.right - rect.left),
                           SizeOrDefault(height, rect.bottom - rect.top));
    EndWindowCommand(in);
}

void WinSetTitleCommand(CommandCall& call)
{
    Interpreter& in = call.interpreter;
    SetWindowSpec(in.search, call.line, call.position);
    const std::string title = call.LastParameter();
    const WindowHandle window = FindMatchingWindow(in.platform, in.search);
    if (window == kNoWindow) return;
    in.platform.SetWindowText(window, title);
    EndWindowCommand(in);
}

void IfWinExistCommand(CommandCall& call)
{
    Interpreter& in = call.interpreter;
    const bool exists = FindWindowOfCommand(call) != kNoWindow;
    if (exists == (call.id == CommandId::IfWinExist)) DispatchCommand(in, call.line, call.position);
}

void IfWinActiveCommand(CommandCall& call)
{
    Interpreter& in = call.interpreter;
    const WindowHandle window = FindWindowOfCommand(call);
    const bool active = window != kNoWindow && window == in.platform.GetForegroundWindow();
    if (active == (call.id == CommandId::IfWinActive)) DispatchCommand(in, call.line, call.position);
}

}  // namespace pivral
