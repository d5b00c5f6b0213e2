#pragma once
// RUNWAIT's poll, called by the engine once per tick in the WaitProcess state.
namespace pivral {

class Interpreter;

// Ends the wait once the program has ended: its exit code goes to
// ERRORLEVEL in signed decimal and its process handle is closed.
void PollRunWait(Interpreter& interpreter);

}  // namespace pivral
