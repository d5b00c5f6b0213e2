#pragma once
// The ids of the 98 commands in their fixed order: the one list of commands.
// A command's name, parameter counts and handler sit in the table of the
// module that carries it out (core, windows, input, commands); the registry
// joins those tables and checks at compile time that each id below has
// exactly one entry.
namespace pivral {

enum class CommandId : int {
    ExeScript, WinWait, WinWaitActive, WinWaitClose, Quit, WinActivate, RunWait, WinMinimize,
    WinRestore, WinHide, WinMaximize, WinClose, Run, SetKeyDelay, Sleep, LeftClick,
    RightClick, Send, IfWinExist, IfWinNotExist, IfWinActive, IfWinNotActive, Goto, Gosub,
    SetTitleMatchMode, SetEnv, IfExist, IfNotExist, MsgBox, InputBox, IfEqual, IfNotEqual,
    IfMsgBox, HidePivralWin, WinMove, WinSetTitle, DetectHiddenText, WinGetActiveTitle, Exit, Return,
    WinMinimizeAll, Break, SetWinDelay, WinWaitNotActive, SplashTextOn, SplashTextOff, Repeat, EndRepeat,
    AdlibOn, AdlibOff, EnvAdd, EnvSub, LeftClickDrag, RightClickDrag, WinShow, IniRead,
    IniWrite, Shutdown, WinKill, MouseGetPos, MouseMove, RegRead, RegWrite, IniDelete,
    RegDelete, BlockInput, FileReadLine, FileAppend, IfGreater, IfLess, IfGreaterOrEqual, IfLessOrEqual,
    StringRight, StringLeft, StringLen, StringMid, StringTrimRight, StringTrimLeft, StringCaseSense, Random,
    IfInString, IfNotInString, StringReplace, SetBatchLines, WinGetActiveStats, EnvMult, EnvDiv, WinMinimizeAllUndo,
    StringGetPos, FileSelectFile, SetStoreCapslockMode, SetCapslockState, HidePivralDebug, FileInstall, FileDelete,
    FileCreateDir, FileRemoveDir, FileCopy,
    Count  // not a command: the number of commands
};

constexpr int kCommandCount = static_cast<int>(CommandId::Count);
static_assert(kCommandCount == 98, "the command ids are fixed");

}  // namespace pivral
