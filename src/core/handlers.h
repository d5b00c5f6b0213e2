/*
 * Declares the functions that commands are bound to. Each one takes a CommandCall, reads its
 * parameters from it (the trimmed rest, or NextParameter and LastParameter, which move position
 * on), and acts on the interpreter the call carries. A handler reports a bad line through
 * Interpreter::ReportError, which ends the script. It steers the run only through interpreter
 * state such as flow.nextLine, flow.runState or the tick delay. Where a trailing comment names
 * other commands, one function serves all of them.
 */
#pragma once
// Every command handler, by the file that holds it. The dispatcher's table
// ties them to command ids.
#include "core/dispatcher.h"

namespace pivral {

// core/inline_commands.cpp
void DoNothing(CommandCall& call);
void SetKeyDelayCommand(CommandCall& call);
// Sleep and SetBatchLines add to the coming tick's delay. StepOnce stops a batch once tickInterval
// differs from kBaseTick, so either one also ends the current batch, and the lines after it wait
// for the next tick.
void SleepCommand(CommandCall& call);
void SetTitleMatchModeCommand(CommandCall& call);
void HidePivralWinCommand(CommandCall& call);
void DetectHiddenTextCommand(CommandCall& call);
void WinGetActiveTitleCommand(CommandCall& call);
// Exit sets runState to Ended, which StepOnce checks before each line, so no further line of the
// batch runs. An empty rest leaves exitCode as it was.
void ExitCommand(CommandCall& call);
void WinMinimizeAllCommand(CommandCall& call);  // and WinMinimizeAllUndo
void BreakCommand(CommandCall& call);
void SetWinDelayCommand(CommandCall& call);
void SplashTextOffCommand(CommandCall& call);
void AdlibOnCommand(CommandCall& call);
void AdlibOffCommand(CommandCall& call);
void StringCaseSenseCommand(CommandCall& call);
void SetBatchLinesCommand(CommandCall& call);
void SetStoreCapslockModeCommand(CommandCall& call);
void HidePivralDebugCommand(CommandCall& call);

// core/splash_command.cpp
void SplashTextOnCommand(CommandCall& call);

// core/variables_command.cpp
void SetEnvCommand(CommandCall& call);

// core/flow_control.cpp
void GotoCommand(CommandCall& call);
// ExecuteLine has already moved nextLine past the GOSUB line, so the pushed frame holds the line
// after it, which ReturnCommand restores. A label that is not found (index 0) reports an error and
// pushes nothing.
void GosubCommand(CommandCall& call);
void ReturnCommand(CommandCall& call);
// Each EndRepeat decrements the count and jumps back until the count is 1, so REPEAT with 3 runs
// the block three times: 3 becomes 2, 2 becomes 1, then 1 pops the frame.
void RepeatCommand(CommandCall& call);
void EndRepeatCommand(CommandCall& call);

// commands/string_commands.cpp
void StringLeftCommand(CommandCall& call);
void StringRightCommand(CommandCall& call);
void StringMidCommand(CommandCall& call);
void StringTrimLeftCommand(CommandCall& call);
void StringTrimRightCommand(CommandCall& call);
void StringLenCommand(CommandCall& call);
void StringReplaceCommand(CommandCall& call);
void StringGetPosCommand(CommandCall& call);
void IfInStringCommand(CommandCall& call);     // and IfNotInString
void IfEqualCommand(CommandCall& call);
void IfNotEqualCommand(CommandCall& call);
void IfCompareCommand(CommandCall& call);      // IfGreater, IfLess, IfGreaterOrEqual, IfLessOrEqual
void EnvArithmeticCommand(CommandCall& call);  // EnvAdd, EnvSub, EnvMult, EnvDiv
void RandomCommand(CommandCall& call);

// windows/window_waits.cpp
void WindowWaitCommand(CommandCall& call);  // WinWait, WinWaitActive, WinWaitClose, WinWaitNotActive

// windows/window_commands.cpp
void WinActivateCommand(CommandCall& call);
void WinShowStateCommand(CommandCall& call);  // WinMinimize, WinRestore, WinHide, WinMaximize, WinShow
void WinCloseCommand(CommandCall& call);
void WinKillCommand(CommandCall& call);
void WinMoveCommand(CommandCall& call);
void WinSetTitleCommand(CommandCall& call);
void IfWinExistCommand(CommandCall& call);   // and IfWinNotExist
void IfWinActiveCommand(CommandCall& call);  // and IfWinNotActive
void WinGetActiveStatsCommand(CommandCall& call);

// commands/run_commands.cpp
void RunCommand(CommandCall& call);  // and RunWait
void ShutdownCommand(CommandCall& call);

// commands/dialog_commands.cpp
void MsgBoxCommand(CommandCall& call);
void IfMsgBoxCommand(CommandCall& call);
void InputBoxCommand(CommandCall& call);

// commands/file_commands.cpp, file_install.cpp, file_select_command.cpp
void IfExistCommand(CommandCall& call);  // and IfNotExist
void FileReadLineCommand(CommandCall& call);
void FileAppendCommand(CommandCall& call);
void FileDeleteCommand(CommandCall& call);
void FileCreateDirCommand(CommandCall& call);
void FileRemoveDirCommand(CommandCall& call);
void FileCopyCommand(CommandCall& call);
void FileInstallCommand(CommandCall& call);
void FileSelectFileCommand(CommandCall& call);

// input/send_commands.cpp
void SendCommand(CommandCall& call);
void SetCapslockStateCommand(CommandCall& call);

// input/mouse_commands.cpp
void MouseMoveCommand(CommandCall& call);
void ClickCommand(CommandCall& call);      // LeftClick, RightClick
void ClickDragCommand(CommandCall& call);  // LeftClickDrag, RightClickDrag
void MouseGetPosCommand(CommandCall& call);
void BlockInputCommand(CommandCall& call);

// commands/ini_commands.cpp
void IniReadCommand(CommandCall& call);
void IniWriteCommand(CommandCall& call);
void IniDeleteCommand(CommandCall& call);

// commands/registry_commands.cpp
void RegReadCommand(CommandCall& call);
void RegWriteCommand(CommandCall& call);
void RegDeleteCommand(CommandCall& call);

}  // namespace pivral
