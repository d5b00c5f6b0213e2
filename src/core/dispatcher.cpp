#include "core/dispatcher.h"

#include <array>

#include "core/handlers.h"
#include "core/interpreter.h"
#include "core/messages.h"
#include "core/variables.h"

namespace pivral {

namespace {

constexpr std::size_t Index(CommandId id) { return static_cast<std::size_t>(id); }

constexpr std::array<CommandHandler, kCommandTable.size()> MakeHandlerTable()
{
    std::array<CommandHandler, kCommandTable.size()> table{};
    using C = CommandId;
    table[Index(C::ExeScript)] = DoNothing;
    table[Index(C::Quit)] = DoNothing;
    table[Index(C::SetKeyDelay)] = SetKeyDelayCommand;
    table[Index(C::Sleep)] = SleepCommand;
    table[Index(C::Goto)] = GotoCommand;
    table[Index(C::Gosub)] = GosubCommand;
    table[Index(C::SetTitleMatchMode)] = SetTitleMatchModeCommand;
    table[Index(C::SetEnv)] = SetEnvCommand;
    table[Index(C::MsgBox)] = MsgBoxCommand;
    table[Index(C::InputBox)] = InputBoxCommand;
    table[Index(C::IfEqual)] = IfEqualCommand;
    table[Index(C::IfNotEqual)] = IfNotEqualCommand;
    table[Index(C::IfMsgBox)] = IfMsgBoxCommand;
    table[Index(C::HidePivralWin)] = HidePivralWinCommand;
    table[Index(C::DetectHiddenText)] = DetectHiddenTextCommand;
    table[Index(C::WinGetActiveTitle)] = WinGetActiveTitleCommand;
    table[Index(C::Exit)] = ExitCommand;
    table[Index(C::Return)] = ReturnCommand;
    table[Index(C::WinMinimizeAll)] = WinMinimizeAllCommand;
    table[Index(C::Break)] = BreakCommand;
    table[Index(C::SetWinDelay)] = SetWinDelayCommand;
    table[Index(C::SplashTextOn)] = SplashTextOnCommand;
    table[Index(C::SplashTextOff)] = SplashTextOffCommand;
    table[Index(C::Repeat)] = RepeatCommand;
    table[Index(C::EndRepeat)] = EndRepeatCommand;
    table[Index(C::AdlibOn)] = AdlibOnCommand;
    table[Index(C::AdlibOff)] = AdlibOffCommand;
    table[Index(C::EnvAdd)] = EnvArithmeticCommand;
    table[Index(C::EnvSub)] = EnvArithmeticCommand;
    table[Index(C::IfGreater)] = IfCompareCommand;
    table[Index(C::IfLess)] = IfCompareCommand;
    table[Index(C::IfGreaterOrEqual)] = IfCompareCommand;
    table[Index(C::IfLessOrEqual)] = IfCompareCommand;
    table[Index(C::StringRight)] = StringRightCommand;
    table[Index(C::StringLeft)] = StringLeftCommand;
    table[Index(C::StringLen)] = StringLenCommand;
    table[Index(C::StringMid)] = StringMidCommand;
    table[Index(C::StringTrimRight)] = StringTrimRightCommand;
    table[Index(C::StringTrimLeft)] = StringTrimLeftCommand;
    table[Index(C::StringCaseSense)] = StringCaseSenseCommand;
    table[Index(C::Random)] = RandomCommand;
    table[Index(C::IfInString)] = IfInStringCommand;
    table[Index(C::IfNotInString)] = IfInStringCommand;
    table[Index(C::StringReplace)] = StringReplaceCommand;
    table[Index(C::SetBatchLines)] = SetBatchLinesCommand;
    table[Index(C::EnvMult)] = EnvArithmeticCommand;
    table[Index(C::EnvDiv)] = EnvArithmeticCommand;
    table[Index(C::WinMinimizeAllUndo)] = WinMinimizeAllCommand;
    table[Index(C::StringGetPos)] = StringGetPosCommand;
    table[Index(C::SetStoreCapslockMode)] = SetStoreCapslockModeCommand;
    table[Index(C::SetCapslockState)] = SetCapslockStateCommand;
    table[Index(C::Send)] = SendCommand;
    table[Index(C::HidePivralDebug)] = HidePivralDebugCommand;
    table[Index(C::WinWait)] = WindowWaitCommand;
    table[Index(C::WinWaitActive)] = WindowWaitCommand;
    table[Index(C::WinWaitClose)] = WindowWaitCommand;
    table[Index(C::WinWaitNotActive)] = WindowWaitCommand;
    table[Index(C::WinActivate)] = WinActivateCommand;
    table[Index(C::WinMinimize)] = WinShowStateCommand;
    table[Index(C::WinRestore)] = WinShowStateCommand;
    table[Index(C::WinHide)] = WinShowStateCommand;
    table[Index(C::WinMaximize)] = WinShowStateCommand;
    table[Index(C::WinShow)] = WinShowStateCommand;
    table[Index(C::WinClose)] = WinCloseCommand;
    table[Index(C::WinKill)] = WinKillCommand;
    table[Index(C::WinMove)] = WinMoveCommand;
    table[Index(C::WinSetTitle)] = WinSetTitleCommand;
    table[Index(C::IfWinExist)] = IfWinExistCommand;
    table[Index(C::IfWinNotExist)] = IfWinExistCommand;
    table[Index(C::IfWinActive)] = IfWinActiveCommand;
    table[Index(C::IfWinNotActive)] = IfWinActiveCommand;
    table[Index(C::WinGetActiveStats)] = WinGetActiveStatsCommand;
    table[Index(C::Run)] = RunCommand;
    table[Index(C::RunWait)] = RunCommand;
    table[Index(C::Shutdown)] = ShutdownCommand;
    table[Index(C::IfExist)] = IfExistCommand;
    table[Index(C::IfNotExist)] = IfExistCommand;
    table[Index(C::FileReadLine)] = FileReadLineCommand;
    table[Index(C::FileAppend)] = FileAppendCommand;
    table[Index(C::FileSelectFile)] = FileSelectFileCommand;
    table[Index(C::FileInstall)] = FileInstallCommand;
    table[Index(C::FileDelete)] = FileDeleteCommand;
    table[Index(C::FileCreateDir)] = FileCreateDirCommand;
    table[Index(C::FileRemoveDir)] = FileRemoveDirCommand;
    table[Index(C::FileCopy)] = FileCopyCommand;
    table[Index(C::IniRead)] = IniReadCommand;
    table[Index(C::IniWrite)] = IniWriteCommand;
    table[Index(C::IniDelete)] = IniDeleteCommand;
    table[Index(C::RegRead)] = RegReadCommand;
    table[Index(C::RegWrite)] = RegWriteCommand;
    table[Index(C::RegDelete)] = RegDeleteCommand;
    table[Index(C::MouseMove)] = MouseMoveCommand;
    table[Index(C::LeftClick)] = ClickCommand;
    table[Index(C::RightClick)] = ClickCommand;
    table[Index(C::LeftClickDrag)] = ClickDragCommand;
    table[Index(C::RightClickDrag)] = ClickDragCommand;
    table[Index(C::MouseGetPos)] = MouseGetPosCommand;
    table[Index(C::BlockInput)] = BlockInputCommand;
    return table;
}

constexpr std::array<CommandHandler, kCommandTable.size()> kHandlers = MakeHandlerTable();

constexpr bool EveryCommandHasAHandler()
{
    for (CommandHandler handler : kHandlers) {
        if (handler == nullptr) return false;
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
