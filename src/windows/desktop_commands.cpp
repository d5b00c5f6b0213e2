// The commands that concern the desktop as a whole rather than one window
// found by title and text: the foreground window's title and rectangle, and
// minimising every window through the taskbar.
#include "base/text.h"
#include "core/interpreter.h"
#include "core/variables.h"
#include "windows/command_entries.h"

namespace pivral {

namespace {

// WM_COMMAND ids the taskbar understands.
constexpr std::uintptr_t kMinimizeAll = 419;
constexpr std::uintptr_t kUndoMinimizeAll = 416;

// An empty variable name skips that value.
void StoreIfNamed(Interpreter& in, const std::string& name, const std::string& value)
{
    if (!name.empty()) SetVariable(in, name, value);
}

}  // namespace

void WinGetActiveTitleCommand(CommandCall& call)
{
    Platform& platform = call.interpreter.platform;
    const WindowHandle active = platform.GetForegroundWindow();
    const std::string title = active == kNoWindow ? std::string() : platform.GetWindowText(active, kMaxText);
    SetVariable(call.interpreter, call.rest, title);
}

void WinMinimizeAllCommand(CommandCall& call)
{
    Interpreter& in = call.interpreter;
    const WindowHandle taskbar = in.platform.FindWindow("Shell_TrayWnd", "");
    if (taskbar != kNoWindow) {
        const bool undo = call.id == CommandId::WinMinimizeAllUndo;
        in.platform.PostMessage(taskbar, msg::kCommand, undo ? kUndoMinimizeAll : kMinimizeAll, 0);
    }
    in.AddDelay(in.settings.winDelay);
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
