// The four window waits. A wait does not block: its command stores the
// window to wait for, puts the engine into a wait state and leaves its poll
// behind, and the engine calls that poll once per tick until the condition
// holds or the optional time-out has fired.
#include <cstdint>
#include <limits>

#include "base/text.h"
#include "core/interpreter.h"
#include "core/variables.h"
#include "core/window_search.h"
#include "windows/command_entries.h"

namespace pivral {

namespace {

// The time-out in milliseconds, or 0 for none. A product beyond the 32-bit
// range means no time-out rather than a wrapped, arbitrary one.
int TimeoutMilliseconds(const std::string& seconds)
{
    const std::int64_t product = static_cast<std::int64_t>(ReadNumber(seconds)) * 1000;
    if (product <= 0 || product > std::numeric_limits<std::int32_t>::max()) return 0;
    return static_cast<int>(product);
}

// True to go on waiting; false when the time-out has fired. Sets ERRORLEVEL
// either way, so a wait that ends on its condition leaves 0.
bool CheckWaitTimeout(Interpreter& in)
{
    SetErrorLevel(in, in.wait.timedOut ? 1 : 0);
    return !in.wait.timedOut;
}

// Searches for the window and tells whether the current wait's condition holds.
bool WaitConditionHolds(Interpreter& in)
{
    const WindowHandle window = FindMatchingWindow(in.platform, in.search);
    const bool found = window != kNoWindow;
    const bool foreground = found && window == in.platform.GetForegroundWindow();
    switch (in.flow.runState) {
    case RunState::WaitWindow: return found;
    case RunState::WaitActive: return foreground;
    case RunState::WaitClose: return !found;
    case RunState::WaitNotActive: return found && !foreground;
    default: return false;
    }
}

// One poll of the current window wait. Ends the wait with ERRORLEVEL 1 once
// the time-out has fired; otherwise ERRORLEVEL is 0, and when the condition
// holds the wait ends, the time-out is cancelled and winDelay is added.
void PollWindowWait(Interpreter& in)
{
    if (!CheckWaitTimeout(in)) {
        in.flow.runState = RunState::Running;  // the timer has fired: nothing to kill
        return;
    }
    if (!WaitConditionHolds(in)) return;
    in.flow.runState = RunState::Running;
    in.AddDelay(in.settings.winDelay);
    in.platform.KillTimer(TimerId::WaitTimeout);
}

// Reads title, text and time-out in seconds; arms the time-out timer for a
// positive time-out.
void StartWait(CommandCall& call)
{
    Interpreter& in = call.interpreter;
    in.wait.timedOut = false;
    if (!ReadParameter(',', call.line, in.search.title, call.position)) {
        in.search.text.clear();
        return;
    }
    if (!ReadParameter(',', call.line, in.search.text, call.position)) return;
    const int timeout = TimeoutMilliseconds(call.LastParameter());
    if (timeout > 0) in.platform.SetTimer(TimerId::WaitTimeout, timeout);
}

RunState WaitStateOf(CommandId id)
{
    switch (id) {
    case CommandId::WinWaitActive: return RunState::WaitActive;
    case CommandId::WinWaitClose: return RunState::WaitClose;
    case CommandId::WinWaitNotActive: return RunState::WaitNotActive;
    default: return RunState::WaitWindow;
    }
}

}  // namespace

// The handler of all four waits.
void WindowWaitCommand(CommandCall& call)
{
    StartWait(call);
    call.interpreter.flow.runState = WaitStateOf(call.id);
    call.interpreter.wait.poll = PollWindowWait;
    call.interpreter.AddDelay(1);  // the batch ends; the first poll comes next tick
}

}  // namespace pivral
