/*
 * Declares the handlers and lists them in kCommandsEntries, one CommandSpec per script command:
 * its id, its name, how many parameters it takes, how many of those are condition parameters, and
 * the handler to call. Several ids share one handler (Run and RunWait, IfExist and IfNotExist,
 * IfInString and IfNotInString, the four comparisons, the four Env arithmetic commands), so such a
 * handler is called for every id listed with it. IfMsgBoxCommand shows how a line with a condition
 * parameter is used: it reads its one condition parameter and hands the rest of the line to
 * DispatchCommand as a command of its own.
 */
#pragma once
// The string, file, INI, registry, run and dialog commands.
#include "core/dispatcher.h"

namespace pivral {

// commands/string_commands.cpp
void StringLeftCommand(CommandCall& call);
void StringRightCommand(CommandCall& call);
// StringMid is listed with 4 parameters, one more than StringLeft and StringRight.
void StringMidCommand(CommandCall& call);
void StringTrimLeftCommand(CommandCall& call);
void StringTrimRightCommand(CommandCall& call);
void StringLenCommand(CommandCall& call);
void StringReplaceCommand(CommandCall& call);
void StringGetPosCommand(CommandCall& call);
void IfInStringCommand(CommandCall& call);     // and IfNotInString
// IfEqual and IfNotEqual get separate handlers, unlike the paired If commands that share one; each
// is listed with 3 parameters, 2 of them condition parameters.
void IfEqualCommand(CommandCall& call);
void IfNotEqualCommand(CommandCall& call);
// One handler for all four ids, each listed with 3 parameters, 2 of them condition parameters.
void IfCompareCommand(CommandCall& call);      // IfGreater, IfLess, IfGreaterOrEqual, IfLessOrEqual
// One handler for the four ids, each listed with 2 parameters.
void EnvArithmeticCommand(CommandCall& call);  // EnvAdd, EnvSub, EnvMult, EnvDiv
// Draws from the program's one PseudoRandom, which the archive reader also reseeds, so its values
// continue from whatever state the last archive read left.
void RandomCommand(CommandCall& call);

// commands/run_commands.cpp
void RunCommand(CommandCall& call);  // and RunWait
void ShutdownCommand(CommandCall& call);

// commands/dialog_commands.cpp
void MsgBoxCommand(CommandCall& call);
// The word in its one condition parameter is compared with the last message box's button word,
// letter case ignored; only on a match does the rest of the line run.
void IfMsgBoxCommand(CommandCall& call);
// Listed with 3 parameters, yet it reads the prompt only up to the next comma and takes anything
// after it as the hide switch, so the line may carry a fourth.
void InputBoxCommand(CommandCall& call);

// commands/file_commands.cpp, file_install.cpp, file_select_command.cpp
void IfExistCommand(CommandCall& call);  // and IfNotExist
void FileReadLineCommand(CommandCall& call);
// FileAppend and FileCopy are listed with 2 parameters; FileDelete, FileCreateDir and
// FileRemoveDir with 1 each.
void FileAppendCommand(CommandCall& call);
void FileDeleteCommand(CommandCall& call);
void FileCreateDirCommand(CommandCall& call);
void FileRemoveDirCommand(CommandCall& call);
void FileCopyCommand(CommandCall& call);
void FileInstallCommand(CommandCall& call);
void FileSelectFileCommand(CommandCall& call);

// commands/ini_commands.cpp
void IniReadCommand(CommandCall& call);
// IniRead and IniWrite are listed with 4 parameters, IniDelete with 3.
void IniWriteCommand(CommandCall& call);
void IniDeleteCommand(CommandCall& call);

// commands/registry_commands.cpp
void RegReadCommand(CommandCall& call);
// RegRead and RegWrite are listed with 5 parameters, RegDelete with 3.
void RegWriteCommand(CommandCall& call);
void RegDeleteCommand(CommandCall& call);

// id, name, parameter count, condition parameters, handler
inline constexpr CommandSpec kCommandsEntries[] = {
    {CommandId::RunWait, "RUNWAIT", 1, 0, RunCommand},
    {CommandId::Run, "RUN", 1, 0, RunCommand},
    {CommandId::IfExist, "IFEXIST", 2, 1, IfExistCommand},
    {CommandId::IfNotExist, "IFNOTEXIST", 2, 1, IfExistCommand},
    {CommandId::MsgBox, "MSGBOX", 3, 0, MsgBoxCommand},
    {CommandId::InputBox, "INPUTBOX", 3, 0, InputBoxCommand},
    {CommandId::IfEqual, "IFEQUAL", 3, 2, IfEqualCommand},
    {CommandId::IfNotEqual, "IFNOTEQUAL", 3, 2, IfNotEqualCommand},
    {CommandId::IfMsgBox, "IFMSGBOX", 2, 1, IfMsgBoxCommand},
    {CommandId::EnvAdd, "ENVADD", 2, 0, EnvArithmeticCommand},
    {CommandId::EnvSub, "ENVSUB", 2, 0, EnvArithmeticCommand},
    {CommandId::IniRead, "INIREAD", 4, 0, IniReadCommand},
    {CommandId::IniWrite, "INIWRITE", 4, 0, IniWriteCommand},
    {CommandId::Shutdown, "SHUTDOWN", 1, 0, ShutdownCommand},
    {CommandId::RegRead, "REGREAD", 5, 0, RegReadCommand},
    {CommandId::RegWrite, "REGWRITE", 5, 0, RegWriteCommand},
    {CommandId::IniDelete, "INIDELETE", 3, 0, IniDeleteCommand},
    {CommandId::RegDelete, "REGDELETE", 3, 0, RegDeleteCommand},
    {CommandId::FileReadLine, "FILEREADLINE", 3, 0, FileReadLineCommand},
    {CommandId::FileAppend, "FILEAPPEND", 2, 0, FileAppendCommand},
    {CommandId::IfGreater, "IFGREATER", 3, 2, IfCompareCommand},
    {CommandId::IfLess, "IFLESS", 3, 2, IfCompareCommand},
    {CommandId::IfGreaterOrEqual, "IFGREATEROREQUAL", 3, 2, IfCompareCommand},
    {CommandId::IfLessOrEqual, "IFLESSOREQUAL", 3, 2, IfCompareCommand},
    {CommandId::StringRight, "STRINGRIGHT", 3, 0, StringRightCommand},
    {CommandId::StringLeft, "STRINGLEFT", 3, 0, StringLeftCommand},
    {CommandId::StringLen, "STRINGLEN", 2, 0, StringLenCommand},
    {CommandId::StringMid, "STRINGMID", 4, 0, StringMidCommand},
    {CommandId::StringTrimRight, "STRINGTRIMRIGHT", 3, 0, StringTrimRightCommand},
    {CommandId::StringTrimLeft, "STRINGTRIMLEFT", 3, 0, StringTrimLeftCommand},
    {CommandId::Random, "RANDOM", 3, 0, RandomCommand},
    {CommandId::IfInString, "IFINSTRING", 3, 2, IfInStringCommand},
    {CommandId::IfNotInString, "IFNOTINSTRING", 3, 2, IfInStringCommand},
    {CommandId::StringReplace, "STRINGREPLACE", 4, 0, StringReplaceCommand},
    {CommandId::EnvMult, "EnvMult", 2, 0, EnvArithmeticCommand},
    {CommandId::EnvDiv, "EnvDiv", 2, 0, EnvArithmeticCommand},
    {CommandId::StringGetPos, "StringGetPos", 3, 0, StringGetPosCommand},
    {CommandId::FileSelectFile, "FileSelectFile", 2, 0, FileSelectFileCommand},
    {CommandId::FileInstall, "FileInstall", 2, 0, FileInstallCommand},
    {CommandId::FileDelete, "FileDelete", 1, 0, FileDeleteCommand},
    {CommandId::FileCreateDir, "FileCreateDir", 1, 0, FileCreateDirCommand},
    {CommandId::FileRemoveDir, "FileRemoveDir", 1, 0, FileRemoveDirCommand},
    {CommandId::FileCopy, "FileCopy", 2, 0, FileCopyCommand},
};

}  // namespace pivral
