// RUN, RUNWAIT and SHUTDOWN on the simulated desktop, whose programs exit
// with scripted codes after scripted times and whose shutdown is only recorded.
#include <gtest/gtest.h>

#include "support/sim_fixture.h"

namespace pivral::test {
namespace {

// Builds a program entry for AddProgram with an exit code and a run time in milliseconds; the run
// time is -1 unless a test passes one.
SimProgram Program(const std::string& name, std::uint32_t exitCode = 0, std::int64_t runTime = -1)
{
    SimProgram program;
    program.name = name;
    program.exitCode = exitCode;
    program.runTime = runTime;
    return program;
}

TEST(Run, StartsTheCommandLineInTheWorkingDirectoryWithTheShowState)
{
    struct Case {
        const char* line;
        const char* commandLine;
        const char* directory;
        int show;
    };
    // Doubled backslashes in the C++ text become one backslash in the script, and that backslash
    // reaches the command line. A single backslash escapes the next character, so c:\a.txt arrives
    // as c:a.txt. The third parameter is the show state: max, MIN and HIDE match in any case,
    // while hidden and 1 fall back to normal.
    const Case cases[] = {
        {"Run, tool.exe c:\\\\a.txt", "tool.exe c:\\a.txt", "", show::kShowNormal},
        {"Run, tool.exe c:\\a.txt", "tool.exe c:a.txt", "", show::kShowNormal},
        {"Run, tool.exe, , max", "tool.exe", "", show::kShowMaximized},
        {"Run, tool.exe,", "tool.exe", "", show::kShowNormal},
        {"Run, tool.exe, C:\\\\work", "tool.exe", "C:\\work", show::kShowNormal},
        {"Run, tool.exe, C:\\\\work, MIN", "tool.exe", "C:\\work", show::kMinimize},
        {"Run, tool.exe, , HIDE", "tool.exe", "", show::kHide},
        {"Run, tool.exe, , hidden", "tool.exe", "", show::kShowNormal},
        {"Run, tool.exe, , 1", "tool.exe", "", show::kShowNormal},
        {"Run, \"C:\\\\Program Files\\\\tool.exe\" /x", "\"C:\\Program Files\\tool.exe\" /x", "",
         show::kShowNormal},
    };
    for (const Case& c : cases) {
        // ErrorLevel is preset to 5 to show that RUN keeps it. The program is registered as tool,
        // yet every case, the quoted full path included, starts it.
        SimSession session(std::string("SetEnv, ErrorLevel, 5\n") + c.line + "\n");
        session.platform.system.AddProgram(Program("tool"));
        session.Run();
        // SCOPED_TRACE labels each later failure with the script line. ASSERT_EQ ends the test
        // unless exactly one process started.
        SCOPED_TRACE(c.line);
        ASSERT_EQ(session.platform.system.processes.size(), 1u);
        const SimProcess& started = session.platform.system.processes[0];
        EXPECT_EQ(started.commandLine, c.commandLine);
        EXPECT_EQ(started.workingDirectory, c.directory);
        EXPECT_EQ(started.showCommand, c.show);
        EXPECT_FALSE(started.handleOpen) << "RUN keeps no handle";
        EXPECT_EQ(Var(session, "ErrorLevel"), "5") << "RUN leaves ERRORLEVEL alone";
        EXPECT_FALSE(session.ScriptErrorShown());
    }
}

TEST(Run, ProgramThatCannotStartShowsErrorSevenAndEndsTheScript)
{
    for (const char* command : {"Run", "RunWait"}) {
        SimSession session(std::string("SetEnv, ErrorLevel, 5\n") + command + ", missing.exe arg\nSetEnv, after, yes\n");
        session.Run();
        EXPECT_EQ(ErrorBox(session), std::string("Line 2:\n") + command +
                                         ", missing.exe arg\n\nError: Unable to run program.  (Ensure that "
                                         "backslashes \\ have been used properly).");
        EXPECT_EQ(Var(session, "after"), "");
        EXPECT_EQ(Var(session, "ErrorLevel"), "5");
    }
}

TEST(RunWait, WaitsForTheProgramAndLeavesItsExitCodeInErrorLevel)
{
    SimSession session("RunWait, worker.exe\nSetEnv, after, %ErrorLevel%\n");
    session.platform.system.AddProgram(Program("worker.exe", 3, 1000));
    std::int64_t afterTime = -1;
    session.interpreter.traceLine = [&](int line, const std::string&) {
        if (line == 2) afterTime = session.platform.Now();
    };
    session.RunUntil(1000);
    EXPECT_EQ(session.interpreter.flow.runState, RunState::WaitProcess);
    EXPECT_EQ(Var(session, "after"), "");
    session.Run();
    EXPECT_EQ(Var(session, "after"), "3");
    // Started at 10, ended at 1010, seen by the poll at 1011; next line a tick later.
    EXPECT_EQ(afterTime, 1031);
    // Once the wait ends, the process handle is closed and the wait record holds kNoProcess.
    EXPECT_FALSE(session.platform.system.processes[0].handleOpen);
    EXPECT_EQ(session.interpreter.wait.process, kNoProcess);
}

TEST(RunWait, ExitCodesReachErrorLevelAsSignedDecimalsInFull)
{
    // Exit codes are read as signed 32-bit numbers: 0xC0000005 is 3221225477, and subtracting 2^32
    // gives -1073741819. 259 comes through as itself when it is the real code.
    const std::pair<std::uint32_t, const char*> cases[] = {
        {0, "0"}, {259, "259"}, {0xC0000005u, "-1073741819"}, {0xFFFFFFFFu, "-1"}, {2147483647u, "2147483647"},
    };
    for (const auto& [code, text] : cases) {
        SimSession session("RunWait, worker\nSetEnv, after, %ErrorLevel%\n");
        session.platform.system.AddProgram(Program("worker", code, 100));
        EXPECT_EQ(session.Run(60000), SimSession::Outcome::Ended) << code;
        EXPECT_EQ(Var(session, "after"), text) << code;
    }
}

// A program that ends between the poll's read of its exit code and its check
// that it has ended: the code read before it ended (259, "still running") must
// not be taken for its exit code.
TEST(RunWait, ProgramEndingBetweenTheReadAndTheCheckLeavesItsOwnCode)
{
    for (const std::uint32_t code : {0u, 5u}) {
        SimSession session("RunWait, worker\nSetEnv, after, %ErrorLevel%\n");
        SimProgram worker = Program("worker", code, 100);
        // One read of the exit code returns a stale value before the program is seen to end, yet
        // the result must still be the program's own code.
        worker.staleExitCodeReads = 1;
        session.platform.system.AddProgram(worker);
        EXPECT_EQ(session.Run(60000), SimSession::Outcome::Ended) << code;
        EXPECT_EQ(Var(session, "after"), std::to_string(code));
    }
}

TEST(RunWait, StartedProgramInheritsTheScriptsVariables)
{
    SimSession session("SetEnv, greeting, hello there\nSetEnv, ErrorLevel, 9\nRunWait, worker\n");
    session.platform.system.AddProgram(Program("worker", 0, 50));
    session.Run();
    // at(0) throws if nothing started. The environment holds the script's variables as they were
    // at RunWait.
    const auto& environment = session.platform.system.processes.at(0).environment;
    EXPECT_EQ(environment.at("greeting"), "hello there");
    EXPECT_EQ(environment.at("ErrorLevel"), "9");
}

TEST(RunWait, ProgramWhoseWindowIsClosedEndsTheWait)
{
    SimSession session("RunWait, editor.exe\nSetEnv, after, %ErrorLevel%\n[ADLIB]\nEditor, , WinClose, Editor\n");
    // The window titled Editor appears 300 ms after the start, and the adlib line that closes it
    // ends the wait.
    SimProgram editor = Program("editor.exe", 0);
    editor.windowTitle = "Editor";
    editor.windowDelay = 300;
    session.platform.system.AddProgram(editor);
    EXPECT_EQ(session.Run(60000), SimSession::Outcome::Ended);
    EXPECT_EQ(Var(session, "after"), "0");
}

// --- Shutdown.

TEST(Shutdown, AsksTheSystemWithTheFlagAndEndsTheScript)
{
    SimSession session("Shutdown, 9\nSetEnv, after, yes\n");
    session.Run();
    // exitWindowsCalls records each flag passed to the system. The script ends after Shutdown, so
    // after is never set.
    EXPECT_EQ(session.platform.system.exitWindowsCalls, std::vector<unsigned>{9});
    EXPECT_EQ(Var(session, "after"), "");
    EXPECT_FALSE(session.ScriptErrorShown());
}

TEST(Shutdown, WithoutThePrivilegeShowsErrorTenAndDoesNotAskTheSystem)
{
    SimSession session("Shutdown, 2\nSetEnv, after, yes\n");
    session.platform.system.shutdownPrivilegeHeld = false;
    session.Run();
    EXPECT_EQ(ErrorBox(session), "Line 1:\nShutdown, 2\n\nError: Unable to process shutdown (access rights error).");
    EXPECT_TRUE(session.platform.system.exitWindowsCalls.empty());
    EXPECT_EQ(Var(session, "after"), "");
}

TEST(Shutdown, ForcedShutdownOutsideNtEndsEveryOtherWindowFirst)
{
    for (bool nt : {false, true}) {
        SimSession session("Shutdown, 5\n");
        SimPlatform& p = session.platform;
        p.system.ntPlatform = nt;
        const WindowHandle editor = p.AddWindow("Editor");
        const WindowHandle stubborn = p.AddWindow("Stubborn", "SimWindow", false);
        p.Window(stubborn)->refusesClose = true;
        std::vector<std::string> closed;  // windows closed on request before the shutdown
        // Records close events only while no shutdown call has been made; rfind from position 0
        // tests whether the text starts with the prefix.
        p.trace = [&](std::int64_t, const std::string& what) {
            if (what.rfind("window closes: ", 0) == 0 && p.system.exitWindowsCalls.empty()) closed.push_back(what);
        };
        session.Run();
        SCOPED_TRACE(nt ? "NT" : "9x");
        // Outside NT, flag 5 reaches the system as 1 only after the other windows are gone: Editor
        // closes when asked, and Stubborn's program is ended. On NT the flag passes unchanged and
        // both windows remain.
        EXPECT_EQ(p.system.exitWindowsCalls, std::vector<unsigned>{nt ? 5u : 1u});
        EXPECT_EQ(p.Window(editor)->exists, nt);
        EXPECT_EQ(p.Window(stubborn)->exists, nt);
        // Only Editor closed when asked: not the runner's own splash window.
        EXPECT_EQ(closed, nt ? std::vector<std::string>{} : std::vector<std::string>{"window closes: Editor"});
        EXPECT_EQ(p.system.terminatedProcesses.size(), nt ? 0u : 1u) << "Stubborn's program was ended";
    }
}

}  // namespace
}  // namespace pivral::test
