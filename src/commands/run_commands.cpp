// RUN starts a program and goes on; RUNWAIT starts one and waits, polled once
// per tick, until it ends, then leaves its exit code in ERRORLEVEL. SHUTDOWN
// logs off, shuts down or restarts the system and ends the script.
#include "commands/run_commands.h"

#include "core/handlers.h"
#include "core/interpreter.h"
#include "core/messages.h"
#include "core/text.h"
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
    if (ExpandParams(',', call.line, run.program, call.position)) return run;
    if (ExpandParams(',', call.line, run.workingDirectory, call.position)) return run;
    run.showCommand = ShowCommandOf(call.LastParameter());
    return run;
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
    in.runWaitProcess = process;
    in.runState = RunState::WaitProcess;
    in.AddDelay(1);  // the batch ends; the first poll comes next tick
}

void PollRunWait(Interpreter& in)
{
    const std::uint32_t code = in.platform.GetExitCodeProcess(in.runWaitProcess);
    // 259 is also the answer for a running program: only a program that has
    // really ended may end the wait with it.
    if (code == kStillActive && !in.platform.HasProcessEnded(in.runWaitProcess)) return;
    in.runState = RunState::Running;
    in.platform.CloseProcessHandle(in.runWaitProcess);
    in.runWaitProcess = kNoProcess;
    // Exit codes are 32-bit; a crashed program's code reads as the negative
    // number it is as a signed value, written in full.
    SetErrorLevel(in, static_cast<std::int32_t>(code));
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
    in.runState = RunState::Ended;  // the script ends whether or not the system goes down
    in.platform.ExitWindows(flags);
}

}  // namespace pivral
