#include "windows/window_waits.h"

#include <cstdint>
#include <limits>

#include "core/handlers.h"
#include "core/text.h"
#include "core/variables.h"
#include "windows/window_matching.h"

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
    SetErrorLevel(in, in.waitTimedOut ? 1 : 0);
    return !in.waitTimedOut;
}

bool IsForeground(Interpreter& in) { return in.foundWindow == in.platform.GetForegroundWindow(); }

// Searches for the window and tells whether the current wait's condition holds.
bool WaitConditionHolds(Interpreter& in)
{
    const bool found = FindMatchingWindow(in) == 0;
    switch (in.runState) {
    case RunState::WaitWindow: return found;
    case RunState::WaitActive: return found && IsForeground(in);
    case RunState::WaitClose: return !found;
    case RunState::WaitNotActive: return found && !IsForeground(in);
    default: return false;
    }
}

}  // namespace

bool IsWindowWait(RunState state)
{
    return state == RunState::WaitWindow || state == RunState::WaitActive || state == RunState::WaitClose ||
           state == RunState::WaitNotActive;
}

void StartWait(CommandCall& call)
{
    Interpreter& in = call.interpreter;
    in.waitTimedOut = false;
    if (ExpandParams(',', call.line, in.winTitle, call.position)) {
        in.winText.clear();
        return;
    }
    if (ExpandParams(',', call.line, in.winText, call.position)) return;
    const int timeout = TimeoutMilliseconds(call.LastParameter());
    if (timeout > 0) in.platform.SetTimer(TimerId::WaitTimeout, timeout);
}

void PollWindowWait(Interpreter& in)
{
    if (!CheckWaitTimeout(in)) {
        in.runState = RunState::Running;  // the timer has fired: nothing to kill
        return;
    }
    if (!WaitConditionHolds(in)) return;
    in.runState = RunState::Running;
    in.AddDelay(in.winDelay);
    in.platform.KillTimer(TimerId::WaitTimeout);
}

// The handler of all four waits: the command id is the wait state it enters.
void WindowWaitCommand(CommandCall& call)
{
    StartWait(call);
    call.interpreter.runState = static_cast<RunState>(call.id);
    call.interpreter.AddDelay(1);  // the batch ends; the first poll comes next tick
}

}  // namespace pivral
