// The simple commands the dispatcher carries out itself. None of them fails:
// a parameter that is not a number reads as 0, a switch that is not "On" as off.
#include "core/handlers.h"
#include "core/interpreter.h"
#include "core/text.h"
#include "core/variables.h"

namespace pivral {

namespace {
// WM_COMMAND ids the taskbar understands.
constexpr std::uintptr_t kMinimizeAll = 419;
constexpr std::uintptr_t kUndoMinimizeAll = 416;
}  // namespace

void DoNothing(CommandCall&) {}

void SetKeyDelayCommand(CommandCall& call) { call.interpreter.keySender.keyDelay = ReadNumber(call.rest); }

void SleepCommand(CommandCall& call) { call.interpreter.AddDelay(ReadNumber(call.rest)); }

void SetTitleMatchModeCommand(CommandCall& call) { call.interpreter.titleMatchMode = ReadNumber(call.rest); }

void HidePivralWinCommand(CommandCall& call)
{
    Interpreter& in = call.interpreter;
    in.hideMainWindow = ReadSwitch(call.rest);
    if (in.hideMainWindow) {
        in.platform.RemoveTrayIcon();
        in.platform.ShowWindow(in.platform.MainWindow(), show::kHide);
    } else {
        in.platform.AddTrayIcon();
    }
}

void DetectHiddenTextCommand(CommandCall& call) { call.interpreter.detectHiddenText = ReadSwitch(call.rest); }

void WinGetActiveTitleCommand(CommandCall& call)
{
    Platform& platform = call.interpreter.platform;
    const WindowHandle active = platform.GetForegroundWindow();
    const std::string title = active == kNoWindow ? std::string() : platform.GetWindowText(active, kMaxText);
    SetVariable(call.interpreter, call.rest, title);
}

void ExitCommand(CommandCall& call)
{
    call.interpreter.runState = RunState::Ended;
    if (!call.rest.empty()) call.interpreter.exitCode = ReadNumber(call.rest);
}

void WinMinimizeAllCommand(CommandCall& call)
{
    Interpreter& in = call.interpreter;
    const WindowHandle taskbar = in.platform.FindWindow("Shell_TrayWnd", "");
    if (taskbar != kNoWindow) {
        const bool undo = call.id == CommandId::WinMinimizeAllUndo;
        in.platform.PostMessage(taskbar, msg::kCommand, undo ? kUndoMinimizeAll : kMinimizeAll, 0);
    }
    in.AddDelay(in.winDelay);
}

void BreakCommand(CommandCall& call) { call.interpreter.breakEnabled = ReadSwitch(call.rest); }

void SetWinDelayCommand(CommandCall& call) { call.interpreter.winDelay = ReadNumber(call.rest); }

void SplashTextOffCommand(CommandCall& call)
{
    Platform& platform = call.interpreter.platform;
    platform.ShowWindow(platform.SplashWindow(), show::kHide);
}

void AdlibOnCommand(CommandCall& call) { call.interpreter.adlibEnabled = true; }

void AdlibOffCommand(CommandCall& call) { call.interpreter.adlibEnabled = false; }

void StringCaseSenseCommand(CommandCall& call) { call.interpreter.stringCaseSense = ReadSwitch(call.rest); }

void SetBatchLinesCommand(CommandCall& call)
{
    const std::int32_t lines = ReadNumber(call.rest);
    call.interpreter.batchLines = lines < 1 ? 1 : (lines > kMaxBatchLines ? kMaxBatchLines : lines);
    call.interpreter.AddDelay(1);  // the new batch size applies from the next tick
}

void SetStoreCapslockModeCommand(CommandCall& call)
{
    call.interpreter.keySender.storeCapslockMode = ReadSwitch(call.rest);
}

void HidePivralDebugCommand(CommandCall& call) { call.interpreter.hideDebug = ReadSwitch(call.rest); }

}  // namespace pivral
