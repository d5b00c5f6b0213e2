#include "core/interpreter.h"

#include <limits>

#include "core/dispatcher.h"
#include "core/messages.h"
#include "core/text.h"
#include "core/variables.h"
#include "commands/run_commands.h"
#include "windows/window_matching.h"
#include "windows/window_waits.h"

namespace pivral {

Interpreter::Interpreter(Platform& platform_, const ScriptStore& store_, PseudoRandom& random_,
                         KeySenderSettings& keySender_)
    : platform(platform_), store(store_), random(random_), keySender(keySender_)
{
}

void Interpreter::AddDelay(std::int64_t milliseconds) { tickInterval = SaturatingAdd(tickInterval, milliseconds); }

void Interpreter::OnTimer(TimerId id)
{
    if (id == TimerId::WaitTimeout) {
        waitTimedOut = true;
        return;
    }
    if (!Step()) {
        platform.CloseMainWindow();
        return;
    }
    platform.ShowStatus(statusText);
    // A negative sleep can pull the sum below 1: the next tick then comes as
    // soon as a timer can fire.
    platform.SetTimer(TimerId::Step, tickInterval < 1 ? 1 : tickInterval);
}

bool Interpreter::Step()
{
    tickInterval = kBaseTick;
    if (paused) return true;
    // A fired line may end the script (EXIT, an error box): that end is
    // final, it is not undone with the rest of the adlib's effects.
    if (adlibEnabled && RunAdlib()) return runState != RunState::Ended;
    if (runState == RunState::Running) {
        for (int i = 0; i < batchLines; ++i) {
            if (tickInterval != kBaseTick || runState == RunState::Ended) break;
            ExecuteLine();
        }
    } else if (runState == RunState::WaitProcess) {
        PollRunWait(*this);
    } else if (IsWindowWait(runState)) {
        PollWindowWait(*this);
    }
    return runState != RunState::Ended;
}

void Interpreter::ExecuteLine()
{
    const ScriptLine* line = store.MainLine(nextLine);
    if (line == nullptr) {
        runState = RunState::Ended;
        return;
    }
    lineText = line->text;
    lineNumber = line->lineNumber;
    ++nextLine;  // before the command runs: a jump replaces it, GOSUB saves it
    if (!ExpandVariables(*this, lineText)) {
        ReportError(PIVRAL_MSG_EXPAND_VARIABLES);
        return;
    }
    BuildStatusText();
    if (traceLine) traceLine(lineNumber, lineText);
    std::size_t position = 0;
    DispatchCommand(*this, lineText, position);
}

void Interpreter::BuildStatusText()
{
    if (hideDebug) {
        statusText = "Executing script...";
        return;
    }
    statusText = "Line: ";
    statusText += FormatNumber(lineNumber);
    statusText += "\r\n\r\n";
    statusText.append(lineText, 0, kMaxText - std::min(kMaxText, statusText.size()));
}

bool Interpreter::RunAdlib()
{
    if (!adlibEnabled && !inAdlib) return false;
    if (inAdlib) {
        // A fired line that jumped (GOSUB) is undone only once execution is
        // back at the saved line.
        if (nextLine != adlibSave_.nextLine) return false;
        inAdlib = false;
        winTitle = adlibSave_.winTitle;
        winText = adlibSave_.winText;
        statusText = adlibSave_.statusText;
        runState = adlibSave_.runState;
        waitTimedOut = adlibSave_.waitTimedOut;
        AddDelay(kAdlibPause);
        return true;
    }
    adlibSave_.winTitle = winTitle;
    adlibSave_.winText = winText;
    adlibSave_.statusText = statusText;
    adlibSave_.runState = runState;
    adlibSave_.waitTimedOut = waitTimedOut;
    adlibSave_.nextLine = nextLine;
    for (int index = 1; index <= store.AdlibCount(); ++index) {
        const ScriptLine& line = *store.AdlibLine(index);
        lineText = line.text;
        lineNumber = line.lineNumber;
        if (!ExpandVariables(*this, lineText)) {
            ReportError(PIVRAL_MSG_EXPAND_VARIABLES);
            return false;
        }
        std::size_t position = 0;
        if (ExpandParams(',', lineText, winTitle, position) || ExpandParams(',', lineText, winText, position)) {
            ReportError(PIVRAL_MSG_PARAMETER_COUNT);
            return false;
        }
        if (FindMatchingWindow(*this) != 0 || foundWindow != platform.GetForegroundWindow()) continue;
        if (traceLine) traceLine(lineNumber, lineText);
        platform.Sleep(winDelay);
        runState = RunState::Running;
        inAdlib = true;
        DispatchCommand(*this, lineText, position);
        return true;
    }
    winTitle = adlibSave_.winTitle;
    winText = adlibSave_.winText;
    return false;
}

void Interpreter::ReportError(int messageId)
{
    const std::string message = platform.LoadString(messageId);
    std::string text = "Line " + FormatNumber(lineNumber) + ":\n";
    const std::string tail = "\n\nError: " + message;
    // The box holds 16384 characters: a long line gives way to the message.
    const std::size_t room = kMaxText - std::min(kMaxText, text.size() + tail.size());
    text.append(lineText, 0, room);
    text += tail;
    if (text.size() > kMaxText) text.resize(kMaxText);

    platform.ShowWindow(platform.MainWindow(), show::kShow);
    platform.MessageBox(platform.MainWindow(), text, PIVRAL_TEXT_11,
                        box::kSetForeground | box::kSystemModal | box::kIconError);
    runState = RunState::Ended;
}

}  // namespace pivral
