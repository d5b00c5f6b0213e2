// RUN starts a program and goes on; RUNWAIT starts one and waits, polled once
// per tick, until it ends, then leaves its exit code in ERRORLEVEL. SHUTDOWN
// logs off, shuts down or restarts the system and ends the script.
#include "base/messages.h"
#include "base/text.h"
#include "commands/command_entries.h"
#include "core/interpreter.h"
#include "core/variables.h"
#include "windows/window_control.h"

namespace pivral {

namespace {

int ShowCommandOf(const std::string& state)
{
    if (EqualsIgnoringCase(state, "hide")) return show::kHide;
    if (EqualsIgnoringCase(state, "max")) return show::kShowMaximized;
    if (EqualsIgnoringCase(state, "min")) return show::kMinimize;
    return show::kShowNormal;
}

struct RunParameters {
    std::string program;           // the whole command line: program and arguments
    std::string workingDirectory;  // empty: the runner's current directory
    int showCommand = show::kShowNormal;
};

// program[, working directory[, show state]]: the show state is the rest of
// the line, so only the program and the directory end at a comma.
RunParameters ReadRunParameters(CommandCall& call)
{
    RunParameters run;
    if (!ReadParameter(',', call.line, run.program, call.position)) return run;
    if (!ReadParameter(',', call.line, run.workingDirectory, call.position)) return run;
    run.showCommand = ShowCommandOf(call.LastParameter());
    return run;
}

// Ends the wait once the program has ended: its exit code goes to
// ERRORLEVEL in signed decimal and its process handle is closed.
void PollRunWait(Interpreter& in)
{
    std::uint32_t code = in.platform.GetExitCodeProcess(in.wait.process);
    if (code == kStillActive) {
        // 259 is also the answer for a running program: only a program that
        // has really ended may end the wait with it. One that ended after the
        // read above has its real code now.
        if (!in.platform.HasProcessEnded(in.wait.process)) return;
        code = in.platform.GetExitCodeProcess(in.wait.process);
    }
    in.flow.runState = RunState::Running;
    in.platform.CloseProcessHandle(in.wait.process);
    in.wait.process = kNoProcess;
    // Exit codes are 32-bit; a crashed program's code reads as the negative
    // number it is as a signed value, written in full.
    SetErrorLevel(in, static_cast<std::int32_t>(code));
}

}  // namespace

void RunCommand(CommandCall& call)
{
    Interpreter& in = call.interpreter;
    const RunParameters run = ReadRunParameters(call);
    ProcessHandle process = kNoProcess;
    if (!in.platform.CreateProcess(run.program, run.workingDirectory, run.showCommand, process)) {
        in.ReportError(PIVRAL_MSG_RUN_PROGRAM);
        return;
    }
    if (call.id == CommandId::Run) {
        in.platform.CloseProcessHandle(process);
        return;
    }
    in.wait.process = process;
    in.wait.poll = PollRunWait;
    in.flow.runState = RunState::WaitProcess;
    in.AddDelay(1);  // the batch ends; the first poll comes next tick
}

void ShutdownCommand(CommandCall& call)
{
    Interpreter& in = call.interpreter;
    unsigned flags = static_cast<unsigned>(ReadNumber(call.rest));
    if (in.platform.IsNtPlatform()) {
        if (!in.platform.EnableShutdownPrivilege()) {
            in.ReportError(PIVRAL_MSG_SHUTDOWN);
            return;
        }
    } else if (flags & kExitWindowsForce) {
        // The 95 family ends programs without asking on a forced shutdown;
        // the runner ends them itself, window by window, instead.
        flags &= ~kExitWindowsForce;
        KillOtherWindows(in.platform);
    }
    in.flow.runState = RunState::Ended;  // the script ends whether or not the system goes down
    in.platform.ExitWindows(flags);
}

}  // namespace pivral
