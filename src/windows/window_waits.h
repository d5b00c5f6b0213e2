#pragma once
// The four window waits. A wait does not block: its command stores the
// window to wait for and puts the engine into a wait state, and the engine
// polls that state once per tick until the condition holds or the optional
// time-out has fired.
#include "core/dispatcher.h"
#include "core/interpreter.h"

namespace pivral {

// WinWait, WinWaitActive, WinWaitClose and WinWaitNotActive are polled by
// PollWindowWait; RunWait's state is not one of them.
bool IsWindowWait(RunState state);

// Reads title, text and time-out in seconds; arms the time-out timer for a
// positive time-out.
void StartWait(CommandCall& call);

// One poll of the current window wait. Ends the wait with ERRORLEVEL 1 once
// the time-out has fired; otherwise ERRORLEVEL is 0, and when the condition
// holds the wait ends, the time-out is cancelled and winDelay is added.
void PollWindowWait(Interpreter& interpreter);

}  // namespace pivral
