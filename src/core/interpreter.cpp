#include "core/interpreter.h"

#include <charconv>
#include <cstring>
#include <limits>

#include "base/messages.h"
#include "base/text.h"
#include "core/dispatcher.h"
#include "core/variables.h"
#include "core/window_search.h"

namespace pivral {

Interpreter::Interpreter(Platform& platform_, const CommandRegistry& commands_, const ScriptStore& store_,
                         PseudoRandom& random_, KeySenderSettings& keySender_)
    : platform(platform_), commands(commands_), store(store_), random(random_), keySender(keySender_)
{
}

void Interpreter::AddDelay(std::int64_t milliseconds)
{
    flow.tickInterval = SaturatingAdd(flow.tickInterval, milliseconds);
}

void Interpreter::OnTimer(TimerId id)
{
    if (id == TimerId::WaitTimeout) {
        wait.timedOut = true;
        return;
    }
    if (!Step()) {
        platform.CloseMainWindow();
        return;
    }
    platform.ShowStatus(display.statusText);
    // A negative sleep can pull the sum below 1: the next tick then comes as
    // soon as a timer can fire.
    platform.SetTimer(TimerId::Step, flow.tickInterval < 1 ? 1 : flow.tickInterval);
}

namespace {

bool IsWaiting(RunState state) { return state != RunState::Running && state != RunState::Ended; }

}  // namespace

bool Interpreter::Step()
{
    const bool waitingBefore = IsWaiting(flow.runState);
    const bool goesOn = StepOnce();
    const bool waitingAfter = IsWaiting(flow.runState);
    if (traceEvent && waitingBefore != waitingAfter)
        traceEvent(waitingAfter ? "wait begins" : wait.timedOut ? "wait ends (timed out)" : "wait ends");
    return goesOn;
}

bool Interpreter::StepOnce()
{
    flow.tickInterval = kBaseTick;
    if (flow.paused) return true;
    // A fired line may end the script (EXIT, an error box): that end is
    // final, it is not undone with the rest of the adlib's effects.
    if (adlib.enabled && RunAdlib()) return flow.runState != RunState::Ended;
    if (flow.runState == RunState::Running) {
        for (int i = 0; i < settings.batchLines; ++i) {
            if (flow.tickInterval != kBaseTick || flow.runState == RunState::Ended) break;
            ExecuteLine();
        }
        BuildPendingStatus();
    } else if (flow.runState != RunState::Ended && wait.poll != nullptr) {
        wait.poll(*this);
    }
    return flow.runState != RunState::Ended;
}

void Interpreter::ExecuteLine()
{
    const ScriptLine* line = store.MainLine(flow.nextLine);
    if (line == nullptr) {
        flow.runState = RunState::Ended;
        return;
    }
    flow.lineText = line->text;
    flow.lineNumber = line->lineNumber;
    ++flow.nextLine;  // before the command runs: a jump replaces it, GOSUB saves it
    // A line without a percent sign is its own expansion (stored lines are
    // never longer than the limit).
    if (line->hasPercent && !ExpandVariables(*this, flow.lineText)) {
        ReportError(PIVRAL_MSG_EXPAND_VARIABLES);
        return;
    }
    if (settings.hideDebug) {
        statusLine_ = nullptr;
        display.statusText = "Executing script...";
    } else if (line->hasPercent) {
        statusLine_ = nullptr;
        BuildStatusText(flow.lineNumber, flow.lineText);
    } else {
        statusLine_ = line;  // built when the batch is done, unless a later line replaces it
    }
    if (traceLine) traceLine(flow.lineNumber, flow.lineText);
    DispatchStoredLine(*this, *line, flow.lineText);
}

void Interpreter::BuildPendingStatus()
{
    if (statusLine_ == nullptr) return;
    BuildStatusText(statusLine_->lineNumber, statusLine_->text);
    statusLine_ = nullptr;
}

void Interpreter::BuildStatusText(int lineNumber, std::string_view lineText)
{
    std::string& status = display.statusText;
    char head[32] = "Line: ";  // "Line: " and an int (at most 11 characters) and "\r\n\r\n"
    char* end = std::to_chars(head + 6, head + sizeof head, lineNumber).ptr;
    std::memcpy(end, "\r\n\r\n", 4);
    const std::size_t headLength = static_cast<std::size_t>(end + 4 - head);
    status.assign(head, headLength);
    status.append(lineText.substr(0, kMaxText - headLength));
}

bool Interpreter::RunAdlib()
{
    if (!adlib.enabled && !adlib.running) return false;
    if (adlib.running) {
        // A fired line that jumped (GOSUB) is undone only once execution is
        // back at the saved line.
        if (flow.nextLine != adlibSave_.nextLine) return false;
        adlib.running = false;
        RestoreAfterAdlib();
        AddDelay(kAdlibPause);
        return true;
    }
    SaveForAdlib();
    for (int index = 1; index <= store.AdlibCount(); ++index) {
        const ScriptLine& line = *store.AdlibLine(index);
        flow.lineText = line.text;
        flow.lineNumber = line.lineNumber;
        if (!ExpandVariables(*this, flow.lineText)) {
            ReportError(PIVRAL_MSG_EXPAND_VARIABLES);
            return false;
        }
        std::size_t position = 0;
        if (!ReadParameter(',', flow.lineText, search.title, position) ||
            !ReadParameter(',', flow.lineText, search.text, position)) {
            ReportError(PIVRAL_MSG_PARAMETER_COUNT);
            return false;
        }
        const WindowHandle window = FindMatchingWindow(platform, search);
        if (window == kNoWindow || window != platform.GetForegroundWindow()) continue;
        if (traceLine) traceLine(flow.lineNumber, flow.lineText);
        platform.Sleep(settings.winDelay);
        flow.runState = RunState::Running;
        adlib.running = true;
        DispatchCommand(*this, flow.lineText, position);
        return true;
    }
    search.title = adlibSave_.winTitle;
    search.text = adlibSave_.winText;
    return false;
}

void Interpreter::SaveForAdlib()
{
    adlibSave_ = AdlibSave{search.title, search.text, display.statusText, flow.runState,
                           wait.poll,    wait.timedOut, flow.nextLine};
}

void Interpreter::RestoreAfterAdlib()
{
    search.title = adlibSave_.winTitle;
    search.text = adlibSave_.winText;
    display.statusText = adlibSave_.statusText;
    flow.runState = adlibSave_.runState;
    wait.poll = adlibSave_.waitPoll;
    wait.timedOut = adlibSave_.waitTimedOut;
}

void Interpreter::ReportError(int messageId)
{
    error = ScriptError{messageId, flow.lineNumber, flow.lineText};
    if (reportError && reportError(*error)) {
        flow.runState = RunState::Ended;
        return;
    }
    const std::string message = platform.LoadString(messageId);
    std::string text = "Line " + FormatNumber(flow.lineNumber) + ":\n";
    const std::string tail = "\n\nError: " + message;
    // The box holds 16384 characters: a long line gives way to the message.
    const std::size_t room = kMaxText - std::min(kMaxText, text.size() + tail.size());
    text.append(flow.lineText, 0, room);
    text += tail;
    if (text.size() > kMaxText) text.resize(kMaxText);

    platform.ShowWindow(platform.MainWindow(), show::kShow);
    platform.MessageBox(platform.MainWindow(), text, PIVRAL_TEXT_ERROR_TITLE,
                        box::kSetForeground | box::kSystemModal | box::kIconError);
    flow.runState = RunState::Ended;
}

}  // namespace pivral
