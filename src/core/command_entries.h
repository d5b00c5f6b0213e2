/*
 * Declares the core's command handlers, grouped under the file that defines each, and lists them
 * in kCoreEntries as rows of id, script name, minimum parameter count, condition parameter count
 * and handler. Every row here gives 0 condition parameters, and both EXESCRIPT and QUIT are bound
 * to DoNothing, so running either line does nothing through this table. Names such as
 * SetBatchLines appear in mixed case, which is harmless because the registry folds names before
 * matching. The registry takes each row's address-held handler and calls it with a CommandCall.
 */
#pragma once
// The core's own commands: flow control, variables and the engine's
// settings. The registry above the core joins this table with the other
// modules' tables.
#include "core/dispatcher.h"

namespace pivral {

// core/inline_commands.cpp
void DoNothing(CommandCall& call);
// Each handler must have exactly the CommandHandler signature, taking only the CommandCall,
// because the table stores it as a plain function pointer.
void SleepCommand(CommandCall& call);
void SetTitleMatchModeCommand(CommandCall& call);
void HidePivralWinCommand(CommandCall& call);
void DetectHiddenTextCommand(CommandCall& call);
void ExitCommand(CommandCall& call);
void BreakCommand(CommandCall& call);
void SetWinDelayCommand(CommandCall& call);
void AdlibOnCommand(CommandCall& call);
void AdlibOffCommand(CommandCall& call);
void StringCaseSenseCommand(CommandCall& call);
void SetBatchLinesCommand(CommandCall& call);
void HidePivralDebugCommand(CommandCall& call);

// core/variables_command.cpp
void SetEnvCommand(CommandCall& call);

// core/flow_control.cpp
void GotoCommand(CommandCall& call);
void GosubCommand(CommandCall& call);
void ReturnCommand(CommandCall& call);
void RepeatCommand(CommandCall& call);
void EndRepeatCommand(CommandCall& call);

// id, name, parameter count, condition parameters, handler
inline constexpr CommandSpec kCoreEntries[] = {
    {CommandId::ExeScript, "EXESCRIPT", 0, 0, DoNothing},
    {CommandId::Quit, "QUIT", 0, 0, DoNothing},
    {CommandId::Sleep, "SLEEP", 1, 0, SleepCommand},
    {CommandId::Goto, "GOTO", 1, 0, GotoCommand},
    {CommandId::Gosub, "GOSUB", 1, 0, GosubCommand},
    {CommandId::SetTitleMatchMode, "SETTITLEMATCHMODE", 1, 0, SetTitleMatchModeCommand},
    {CommandId::SetEnv, "SETENV", 2, 0, SetEnvCommand},
    {CommandId::HidePivralWin, "HIDEPIVRALWIN", 1, 0, HidePivralWinCommand},
    {CommandId::DetectHiddenText, "DETECTHIDDENTEXT", 1, 0, DetectHiddenTextCommand},
    {CommandId::Exit, "EXIT", 0, 0, ExitCommand},
    {CommandId::Return, "RETURN", 0, 0, ReturnCommand},
    {CommandId::Break, "BREAK", 1, 0, BreakCommand},
    {CommandId::SetWinDelay, "SETWINDELAY", 1, 0, SetWinDelayCommand},
    {CommandId::Repeat, "REPEAT", 1, 0, RepeatCommand},
    {CommandId::EndRepeat, "ENDREPEAT", 0, 0, EndRepeatCommand},
    {CommandId::AdlibOn, "ADLIBON", 0, 0, AdlibOnCommand},
    {CommandId::AdlibOff, "ADLIBOFF", 0, 0, AdlibOffCommand},
    {CommandId::StringCaseSense, "STRINGCASESENSE", 1, 0, StringCaseSenseCommand},
    {CommandId::SetBatchLines, "SetBatchLines", 1, 0, SetBatchLinesCommand},
    {CommandId::HidePivralDebug, "HidePivralDebug", 1, 0, HidePivralDebugCommand},
};

}  // namespace pivral
