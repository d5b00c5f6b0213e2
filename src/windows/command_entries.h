/*
 * Declares the handlers of the window commands and the table kWindowsEntries, which binds each
 * command id and name to a handler with its parameter count and condition-parameter count. Several
 * ids share one handler, and that handler must tell them apart by the call's id, as
 * WinMinimizeAllCommand does with CommandId::WinMinimizeAllUndo. Adding a command means declaring
 * its handler here and adding a row to the table.
 */
#pragma once
// The window commands: waits, acting on a window found by title and text,
// the If-commands that test a window, and the splash window.
#include "core/dispatcher.h"

namespace pivral {

// windows/window_waits.cpp
void WindowWaitCommand(CommandCall& call);  // WinWait, WinWaitActive, WinWaitClose, WinWaitNotActive

// windows/window_commands.cpp
void WinActivateCommand(CommandCall& call);
// One handler serves five ids, so the show state it applies must come from the call's id.
void WinShowStateCommand(CommandCall& call);  // WinMinimize, WinRestore, WinHide, WinMaximize, WinShow
// Close and kill have separate handlers even though both take one parameter.
void WinCloseCommand(CommandCall& call);
void WinKillCommand(CommandCall& call);
// WinMove's table entry takes six parameters.
void WinMoveCommand(CommandCall& call);
// WinSetTitle's entry takes three parameters.
void WinSetTitleCommand(CommandCall& call);
// Each If-command entry has three parameters, two of them condition parameters, which differs from
// every other row.
void IfWinExistCommand(CommandCall& call);   // and IfWinNotExist
void IfWinActiveCommand(CommandCall& call);  // and IfWinNotActive

// windows/desktop_commands.cpp
void WinGetActiveTitleCommand(CommandCall& call);
// Five parameters: the title, width, height, x and y variable names, with the last one read by
// LastParameter.
void WinGetActiveStatsCommand(CommandCall& call);
// The call's id decides whether the taskbar is sent the minimise or the undo command.
void WinMinimizeAllCommand(CommandCall& call);  // and WinMinimizeAllUndo

// windows/splash_commands.cpp
void SplashTextOnCommand(CommandCall& call);
// SplashTextOff's entry takes no parameters.
void SplashTextOffCommand(CommandCall& call);

// id, name, parameter count, condition parameters, handler
inline constexpr CommandSpec kWindowsEntries[] = {
    {CommandId::WinWait, "WinWait", 1, 0, WindowWaitCommand},
    {CommandId::WinWaitActive, "WinWaitActive", 1, 0, WindowWaitCommand},
    {CommandId::WinWaitClose, "WinWaitClose", 1, 0, WindowWaitCommand},
    {CommandId::WinActivate, "WinActivate", 1, 0, WinActivateCommand},
    {CommandId::WinMinimize, "WinMinimize", 1, 0, WinShowStateCommand},
    {CommandId::WinRestore, "WinRestore", 1, 0, WinShowStateCommand},
    {CommandId::WinHide, "WinHide", 1, 0, WinShowStateCommand},
    {CommandId::WinMaximize, "WinMaximize", 1, 0, WinShowStateCommand},
    {CommandId::WinClose, "WINCLOSE", 1, 0, WinCloseCommand},
    {CommandId::IfWinExist, "IFWINEXIST", 3, 2, IfWinExistCommand},
    {CommandId::IfWinNotExist, "IFWINNOTEXIST", 3, 2, IfWinExistCommand},
    {CommandId::IfWinActive, "IFWINACTIVE", 3, 2, IfWinActiveCommand},
    {CommandId::IfWinNotActive, "IFWINNOTACTIVE", 3, 2, IfWinActiveCommand},
    {CommandId::WinMove, "WINMOVE", 6, 0, WinMoveCommand},
    {CommandId::WinSetTitle, "WINSETTITLE", 3, 0, WinSetTitleCommand},
    {CommandId::WinGetActiveTitle, "WINGETACTIVETITLE", 1, 0, WinGetActiveTitleCommand},
    {CommandId::WinMinimizeAll, "WINMINIMIZEALL", 0, 0, WinMinimizeAllCommand},
    {CommandId::WinWaitNotActive, "WINWAITNOTACTIVE", 1, 0, WindowWaitCommand},
    {CommandId::SplashTextOn, "SPLASHTEXTON", 4, 0, SplashTextOnCommand},
    {CommandId::SplashTextOff, "SPLASHTEXTOFF", 0, 0, SplashTextOffCommand},
    {CommandId::WinShow, "WINSHOW", 1, 0, WinShowStateCommand},
    {CommandId::WinKill, "WINKILL", 1, 0, WinKillCommand},
    {CommandId::WinGetActiveStats, "WinGetActiveStats", 5, 0, WinGetActiveStatsCommand},
    {CommandId::WinMinimizeAllUndo, "WinMinimizeAllUndo", 0, 0, WinMinimizeAllCommand},
};

}  // namespace pivral
