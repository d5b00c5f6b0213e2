/*
 * Keeps the command list in one X-macro, so that the id enum and the name-and-count table are
 * expanded from the same rows and stay in step. The enum keeps each row's id and the table keeps
 * its name and count at the same position, so an id cast to int indexes its own row. Static
 * asserts pin chosen ids to their positions, Command returns a row by id, and LookUpCommand,
 * defined in command_table.cpp, searches by folded name.
 */
#pragma once
// The 98 commands in their fixed order. A command's id is its index, and the
// ids of the wait commands double as run states, so the order never changes.
// Each entry: id name, name as written in scripts (matched ignoring case),
// minimum number of comma-separated parameters.
#include <array>
#include <optional>
#include <string_view>

namespace pivral {

// Each row is X(id, name, count). Inserting or moving a row shifts every later id, including the
// wait ids that are also used as run states. The spelling of a name's case does not matter for
// lookup.
#define PIVRAL_COMMANDS(X)                 \
    X(ExeScript, "EXESCRIPT", 0)           \
    X(WinWait, "WinWait", 1)               \
    X(WinWaitActive, "WinWaitActive", 1)   \
    X(WinWaitClose, "WinWaitClose", 1)     \
    X(Quit, "QUIT", 0)                     \
    X(WinActivate, "WinActivate", 1)       \
    X(RunWait, "RUNWAIT", 1)               \
    X(WinMinimize, "WinMinimize", 1)       \
    X(WinRestore, "WinRestore", 1)         \
    X(WinHide, "WinHide", 1)               \
    X(WinMaximize, "WinMaximize", 1)       \
    X(WinClose, "WINCLOSE", 1)             \
    X(Run, "RUN", 1)                       \
    X(SetKeyDelay, "SETKEYDELAY", 1)       \
    X(Sleep, "SLEEP", 1)                   \
    X(LeftClick, "LEFTCLICK", 2)           \
    X(RightClick, "RIGHTCLICK", 2)         \
    X(Send, "SEND", 1)                     \
    X(IfWinExist, "IFWINEXIST", 3)         \
    X(IfWinNotExist, "IFWINNOTEXIST", 3)   \
    X(IfWinActive, "IFWINACTIVE", 3)       \
    X(IfWinNotActive, "IFWINNOTACTIVE", 3) \
    X(Goto, "GOTO", 1)                     \
    X(Gosub, "GOSUB", 1)                   \
    X(SetTitleMatchMode, "SETTITLEMATCHMODE", 1) \
    X(SetEnv, "SETENV", 2)                 \
    X(IfExist, "IFEXIST", 2)               \
    X(IfNotExist, "IFNOTEXIST", 2)         \
    X(MsgBox, "MSGBOX", 3)                 \
    X(InputBox, "INPUTBOX", 3)             \
    X(IfEqual, "IFEQUAL", 3)               \
    X(IfNotEqual, "IFNOTEQUAL", 3)         \
    X(IfMsgBox, "IFMSGBOX", 2)             \
    X(HidePivralWin, "HIDEPIVRALWIN", 1)   \
    X(WinMove, "WINMOVE", 6)               \
    X(WinSetTitle, "WINSETTITLE", 3)       \
    X(DetectHiddenText, "DETECTHIDDENTEXT", 1) \
    X(WinGetActiveTitle, "WINGETACTIVETITLE", 1) \
    X(Exit, "EXIT", 0)                     \
    X(Return, "RETURN", 0)                 \
    X(WinMinimizeAll, "WINMINIMIZEALL", 0) \
    X(Break, "BREAK", 1)                   \
    X(SetWinDelay, "SETWINDELAY", 1)       \
    X(WinWaitNotActive, "WINWAITNOTACTIVE", 1) \
    X(SplashTextOn, "SPLASHTEXTON", 4)     \
    X(SplashTextOff, "SPLASHTEXTOFF", 0)   \
    X(Repeat, "REPEAT", 1)                 \
    X(EndRepeat, "ENDREPEAT", 0)           \
    X(AdlibOn, "ADLIBON", 0)               \
    X(AdlibOff, "ADLIBOFF", 0)             \
    X(EnvAdd, "ENVADD", 2)                 \
    X(EnvSub, "ENVSUB", 2)                 \
    X(LeftClickDrag, "LEFTCLICKDRAG", 4)   \
    X(RightClickDrag, "RIGHTCLICKDRAG", 4) \
    X(WinShow, "WINSHOW", 1)               \
    X(IniRead, "INIREAD", 4)               \
    X(IniWrite, "INIWRITE", 4)             \
    X(Shutdown, "SHUTDOWN", 1)             \
    X(WinKill, "WINKILL", 1)               \
    X(MouseGetPos, "MOUSEGETPOS", 2)       \
    X(MouseMove, "MOUSEMOVE", 2)           \
    X(RegRead, "REGREAD", 5)               \
    X(RegWrite, "REGWRITE", 5)             \
    X(IniDelete, "INIDELETE", 3)           \
    X(RegDelete, "REGDELETE", 3)           \
    X(BlockInput, "BLOCKINPUT", 1)         \
    X(FileReadLine, "FILEREADLINE", 3)     \
    X(FileAppend, "FILEAPPEND", 2)         \
    X(IfGreater, "IFGREATER", 3)           \
    X(IfLess, "IFLESS", 3)                 \
    X(IfGreaterOrEqual, "IFGREATEROREQUAL", 3) \
    X(IfLessOrEqual, "IFLESSOREQUAL", 3)   \
    X(StringRight, "STRINGRIGHT", 3)       \
    X(StringLeft, "STRINGLEFT", 3)         \
    X(StringLen, "STRINGLEN", 2)           \
    X(StringMid, "STRINGMID", 4)           \
    X(StringTrimRight, "STRINGTRIMRIGHT", 3) \
    X(StringTrimLeft, "STRINGTRIMLEFT", 3) \
    X(StringCaseSense, "STRINGCASESENSE", 1) \
    X(Random, "RANDOM", 3)                 \
    X(IfInString, "IFINSTRING", 3)         \
    X(IfNotInString, "IFNOTINSTRING", 3)   \
    X(StringReplace, "STRINGREPLACE", 4)   \
    X(SetBatchLines, "SetBatchLines", 1)   \
    X(WinGetActiveStats, "WinGetActiveStats", 5) \
    X(EnvMult, "EnvMult", 2)               \
    X(EnvDiv, "EnvDiv", 2)                 \
    X(WinMinimizeAllUndo, "WinMinimizeAllUndo", 0) \
    X(StringGetPos, "StringGetPos", 3)     \
    X(FileSelectFile, "FileSelectFile", 2) \
    X(SetStoreCapslockMode, "SetStoreCapslockMode", 1) \
    X(SetCapslockState, "SetCapslockState", 1) \
    X(HidePivralDebug, "HidePivralDebug", 1) \
    X(FileInstall, "FileInstall", 2)       \
    X(FileDelete, "FileDelete", 1)         \
    X(FileCreateDir, "FileCreateDir", 1)   \
    X(FileRemoveDir, "FileRemoveDir", 1)   \
    X(FileCopy, "FileCopy", 2)

enum class CommandId : int {
// Each row expands to its id and a comma, so ids count from 0 in row order: ExeScript is 0,
// WinWait is 1 and RunWait is 6.
#define PIVRAL_COMMAND_ID(id, name, count) id,
    PIVRAL_COMMANDS(PIVRAL_COMMAND_ID)
#undef PIVRAL_COMMAND_ID
};

// A count of 0 means the command needs no parameter. Checking the count against a line is left to
// the caller.
struct CommandInfo {
    std::string_view name;
    int parameterCount;
};

// The size 98 is written out. Too many rows fails to compile, while too few leaves empty rows at
// the end, which the FileCopy assert below catches because the enum would then be shorter.
constexpr std::array<CommandInfo, 98> kCommandTable = {{
#define PIVRAL_COMMAND_INFO(id, name, count) {name, count},
    PIVRAL_COMMANDS(PIVRAL_COMMAND_INFO)
#undef PIVRAL_COMMAND_INFO
}};

// With FileCopy as the last row, a value of 97 means the enum and the 98-row table have the same
// length.
static_assert(static_cast<int>(CommandId::FileCopy) == 97, "the command ids are fixed");
// These wait commands have their ids stored as run states, so moving one would silently change
// what a stored state means.
static_assert(static_cast<int>(CommandId::WinWaitNotActive) == 43, "wait ids double as run states");
static_assert(static_cast<int>(CommandId::RunWait) == 6, "wait ids double as run states");

// There is no bounds check, so only a real CommandId may be passed.
inline const CommandInfo& Command(CommandId id) { return kCommandTable[static_cast<int>(id)]; }

// Finds a command by name, ignoring letter case.
std::optional<CommandId> LookUpCommand(std::string_view name);

}  // namespace pivral
