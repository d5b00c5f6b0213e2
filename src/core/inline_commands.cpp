// The engine's setting commands and the other one-liners of the core. None
// of them fails: a parameter that is not a number reads as 0, a switch that
// is not "On" as off.
#include "base/text.h"
#include "core/command_entries.h"
#include "core/interpreter.h"

namespace pivral {

void DoNothing(CommandCall&) {}

void SleepCommand(CommandCall& call) { call.interpreter.AddDelay(ReadNumber(call.rest)); }

void SetTitleMatchModeCommand(CommandCall& call) { call.interpreter.search.matchMode = ReadNumber(call.rest); }

void HidePivralWinCommand(CommandCall& call)
{
    Interpreter& in = call.interpreter;
    in.settings.hideMainWindow = ReadSwitch(call.rest);
    if (in.settings.hideMainWindow) {
        in.platform.RemoveTrayIcon();
        in.platform.ShowWindow(in.platform.MainWindow(), show::kHide);
    } else {
        in.platform.AddTrayIcon();
    }
}

void DetectHiddenTextCommand(CommandCall& call) { call.interpreter.search.detectHiddenText = ReadSwitch(call.rest); }

void ExitCommand(CommandCall& call)
{
    call.interpreter.flow.runState = RunState::Ended;
    if (!call.rest.empty()) call.interpreter.flow.exitCode = ReadNumber(call.rest);
}

void BreakCommand(CommandCall& call) { call.interpreter.settings.breakEnabled = ReadSwitch(call.rest); }

void SetWinDelayCommand(CommandCall& call) { call.interpreter.settings.winDelay = ReadNumber(call.rest); }

void AdlibOnCommand(CommandCall& call) { call.interpreter.adlib.enabled = true; }

void AdlibOffCommand(CommandCall& call) { call.interpreter.adlib.enabled = false; }

void StringCaseSenseCommand(CommandCall& call) { call.interpreter.settings.stringCaseSense = ReadSwitch(call.rest); }

void SetBatchLinesCommand(CommandCall& call)
{
    const std::int32_t lines = ReadNumber(call.rest);
    call.interpreter.settings.batchLines = lines < 1 ? 1 : (lines > kMaxBatchLines ? kMaxBatchLines : lines);
    call.interpreter.AddDelay(1);  // the new batch size applies from the next tick
}

void HidePivralDebugCommand(CommandCall& call) { call.interpreter.settings.hideDebug = ReadSwitch(call.rest); }

}  // namespace pivral
