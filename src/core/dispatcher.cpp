#include "core/dispatcher.h"

#include <array>

#include "core/handlers.h"
#include "core/interpreter.h"
#include "core/messages.h"
#include "core/variables.h"

namespace pivral {

namespace {

constexpr std::size_t Index(CommandId id) { return static_cast<std::size_t>(id); }

// The handlers in id order, and which ids have been given one.
struct HandlerTable {
    std::array<CommandHandler, kCommandTable.size()> handlers{};
    std::array<bool, kCommandTable.size()> assigned{};

    constexpr void Set(CommandId id, CommandHandler handler)
    {
        handlers[Index(id)] = handler;
        assigned[Index(id)] = true;
    }
};

constexpr HandlerTable MakeHandlerTable()
{
    HandlerTable table{};
    using C = CommandId;
    table.Set(C::ExeScript, DoNothing);
    table.Set(C::Quit, DoNothing);
    table.Set(C::SetKeyDelay, SetKeyDelayCommand);
    table.Set(C::Sleep, SleepCommand);
    table.Set(C::Goto, GotoCommand);
    table.Set(C::Gosub, GosubCommand);
    table.Set(C::SetTitleMatchMode, SetTitleMatchModeCommand);
    table.Set(C::SetEnv, SetEnvCommand);
    table.Set(C::MsgBox, MsgBoxCommand);
    table.Set(C::InputBox, InputBoxCommand);
    table.Set(C::IfEqual, IfEqualCommand);
    table.Set(C::IfNotEqual, IfNotEqualCommand);
    table.Set(C::IfMsgBox, IfMsgBoxCommand);
    table.Set(C::HidePivralWin, HidePivralWinCommand);
    table.Set(C::DetectHiddenText, DetectHiddenTextCommand);
    table.Set(C::WinGetActiveTitle, WinGetActiveTitleCommand);
    table.Set(C::Exit, ExitCommand);
    table.Set(C::Return, ReturnCommand);
    table.Set(C::WinMinimizeAll, WinMinimizeAllCommand);
    table.Set(C::Break, BreakCommand);
    table.Set(C::SetWinDelay, SetWinDelayCommand);
    table.Set(C::SplashTextOn, SplashTextOnCommand);
    table.Set(C::SplashTextOff, SplashTextOffCommand);
    table.Set(C::Repeat, RepeatCommand);
    table.Set(C::EndRepeat, EndRepeatCommand);
    table.Set(C::AdlibOn, AdlibOnCommand);
    table.Set(C::AdlibOff, AdlibOffCommand);
    table.Set(C::EnvAdd, EnvArithmeticCommand);
    table.Set(C::EnvSub, EnvArithmeticCommand);
    table.Set(C::IfGreater, IfCompareCommand);
    table.Set(C::IfLess, IfCompareCommand);
    table.Set(C::IfGreaterOrEqual, IfCompareCommand);
    table.Set(C::IfLessOrEqual, IfCompareCommand);
    table.Set(C::StringRight, StringRightCommand);
    table.Set(C::StringLeft, StringLeftCommand);
    table.Set(C::StringLen, StringLenCommand);
    table.Set(C::StringMid, StringMidCommand);
    table.Set(C::StringTrimRight, StringTrimRightCommand);
    table.Set(C::StringTrimLeft, StringTrimLeftCommand);
    table.Set(C::StringCaseSense, StringCaseSenseCommand);
    table.Set(C::Random, RandomCommand);
    table.Set(C::IfInString, IfInStringCommand);
    table.Set(C::IfNotInString, IfInStringCommand);
    table.Set(C::StringReplace, StringReplaceCommand);
    table.Set(C::SetBatchLines, SetBatchLinesCommand);
    table.Set(C::EnvMult, EnvArithmeticCommand);
    table.Set(C::EnvDiv, EnvArithmeticCommand);
    table.Set(C::WinMinimizeAllUndo, WinMinimizeAllCommand);
    table.Set(C::StringGetPos, StringGetPosCommand);
    table.Set(C::SetStoreCapslockMode, SetStoreCapslockModeCommand);
    table.Set(C::SetCapslockState, SetCapslockStateCommand);
    table.Set(C::Send, SendCommand);
    table.Set(C::HidePivralDebug, HidePivralDebugCommand);
    table.Set(C::WinWait, WindowWaitCommand);
    table.Set(C::WinWaitActive, WindowWaitCommand);
    table.Set(C::WinWaitClose, WindowWaitCommand);
    table.Set(C::WinWaitNotActive, WindowWaitCommand);
    table.Set(C::WinActivate, WinActivateCommand);
    table.Set(C::WinMinimize, WinShowStateCommand);
    table.Set(C::WinRestore, WinShowStateCommand);
    table.Set(C::WinHide, WinShowStateCommand);
    table.Set(C::WinMaximize, WinShowStateCommand);
    table.Set(C::WinShow, WinShowStateCommand);
    table.Set(C::WinClose, WinCloseCommand);
    table.Set(C::WinKill, WinKillCommand);
    table.Set(C::WinMove, WinMoveCommand);
    table.Set(C::WinSetTitle, WinSetTitleCommand);
    table.Set(C::IfWinExist, IfWinExistCommand);
    table.Set(C::IfWinNotExist, IfWinExistCommand);
    table.Set(C::IfWinActive, IfWinActiveCommand);
    table.Set(C::IfWinNotActive, IfWinActiveCommand);
    table.Set(C::WinGetActiveStats, WinGetActiveStatsCommand);
    table.Set(C::Run, RunCommand);
    table.Set(C::RunWait, RunCommand);
    table.Set(C::Shutdown, ShutdownCommand);
    table.Set(C::IfExist, IfExistCommand);
    table.Set(C::IfNotExist, IfExistCommand);
    table.Set(C::FileReadLine, FileReadLineCommand);
    table.Set(C::FileAppend, FileAppendCommand);
    table.Set(C::FileSelectFile, FileSelectFileCommand);
    table.Set(C::FileInstall, FileInstallCommand);
    table.Set(C::FileDelete, FileDeleteCommand);
    table.Set(C::FileCreateDir, FileCreateDirCommand);
    table.Set(C::FileRemoveDir, FileRemoveDirCommand);
    table.Set(C::FileCopy, FileCopyCommand);
    table.Set(C::IniRead, IniReadCommand);
    table.Set(C::IniWrite, IniWriteCommand);
    table.Set(C::IniDelete, IniDeleteCommand);
    table.Set(C::RegRead, RegReadCommand);
    table.Set(C::RegWrite, RegWriteCommand);
    table.Set(C::RegDelete, RegDeleteCommand);
    table.Set(C::MouseMove, MouseMoveCommand);
    table.Set(C::LeftClick, ClickCommand);
    table.Set(C::RightClick, ClickCommand);
    table.Set(C::LeftClickDrag, ClickDragCommand);
    table.Set(C::RightClickDrag, ClickDragCommand);
    table.Set(C::MouseGetPos, MouseGetPosCommand);
    table.Set(C::BlockInput, BlockInputCommand);
    return table;
}

constexpr HandlerTable kHandlerTable = MakeHandlerTable();
constexpr const auto& kHandlers = kHandlerTable.handlers;

constexpr bool EveryCommandHasAHandler()
{
    for (bool assigned : kHandlerTable.assigned) {
        if (!assigned) return false;
    }
    return true;
}
// A command added to the table without a handler could otherwise pass silently.
static_assert(EveryCommandHasAHandler(), "every command of the table needs its handler");

}  // namespace

std::string CommandCall::NextParameter()
{
    std::string parameter;
    ExpandParams(',', line, parameter, position);
    return parameter;
}

std::string CommandCall::LastParameter()
{
    std::string parameter;
    ExpandParams('\0', line, parameter, position);
    return parameter;
}

bool CheckParamCount(const std::string& line, std::size_t position, int count)
{
    std::string parameter;
    if (count == 1) {
        ExpandParams('\0', line, parameter, position);
        return !parameter.empty();
    }
    for (int i = 1; i < count; ++i) {
        if (ExpandParams(',', line, parameter, position)) return false;
    }
    return true;
}

void DispatchCommand(Interpreter& interpreter, std::string& line, std::size_t& position)
{
    std::string work;
    ExpandParams(',', line, work, position);
    const std::optional<CommandId> id = LookUpCommand(work);
    if (!id) {
        const bool isLabel = !work.empty() && work.back() == ':';
        if (!isLabel) interpreter.ReportError(PIVRAL_MSG_UNKNOWN_COMMAND);
        return;
    }
    if (!CheckParamCount(line, position, Command(*id).parameterCount)) {
        interpreter.ReportError(PIVRAL_MSG_PARAMETER_COUNT);
        return;
    }
    std::size_t restPosition = position;
    ExpandParams('\0', line, work, restPosition);
    CommandCall call{interpreter, line, work, position, *id};
    kHandlers[Index(*id)](call);
}

}  // namespace pivral
