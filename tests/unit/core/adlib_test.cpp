// Adlib lines fire while their window is the foreground window.
#include <gtest/gtest.h>

#include "support/sim_fixture.h"

namespace pivral::test {
namespace {

TEST(Adlib, LineFiresWhileItsWindowIsActiveThenPausesTwoSeconds)
{
    // One main line per tick: ticks at 10, 30, ... 990, 1010.
    SimSession session("top:\nGoto, top\n[ADLIB]\nSave As, , EnvAdd, fired, 1\n");
    const WindowHandle dialog = session.platform.AddWindow("Save As");
    session.platform.Schedule({1000, SimDesktopEvent::Kind::Activate, dialog, ""});
    session.RunUntil(999);
    EXPECT_EQ(Var(session, "fired"), "");
    // The tick at 1010 fires after blocking for winDelay (500 ms).
    session.RunUntil(1010);
    EXPECT_EQ(Var(session, "fired"), "1");
    EXPECT_EQ(session.platform.Now(), 1510);
    // The next tick undoes the adlib and adds 2000 ms; the one after fires again.
    session.RunUntil(1530);
    EXPECT_EQ(session.interpreter.flow.tickInterval, 2020);
    session.RunUntil(3549);
    EXPECT_EQ(Var(session, "fired"), "1");
    session.RunUntil(3550);
    EXPECT_EQ(Var(session, "fired"), "2");
}

TEST(Adlib, InactiveOrMissingWindowsDoNotFire)
{
    SimSession session("Sleep, 5000\n[ADLIB]\nSave As, , SetEnv, fired, yes\n");
    session.platform.AddWindow("Save As");  // exists but not active
    session.platform.SetForeground(session.platform.AddWindow("Other"));
    session.Run();
    EXPECT_EQ(Var(session, "fired"), "");
}

TEST(Adlib, ErrorInAnAdlibLineShowsThatLine)
{
    SimSession session("Sleep, 5000\n\n[ADLIB]\nno commas here\n");
    session.Run();
    EXPECT_EQ(ErrorBox(session), "Line 3:\nno commas here\n\nError: The number of parameters is incorrect.");
}

TEST(Adlib, GosubFromAnAdlibLineRunsAsNormalLinesThenRestores)
{
    SimSession session(
        "SetWinDelay, 0\nSleep, 100\nSetEnv, main, done\nExit\n"
        "handler:\nSetEnv, inHandler, yes\nWinGetActiveTitle, seen\nReturn\n"
        "[ADLIB]\nPopup, , Gosub, handler\n");
    const WindowHandle popup = session.platform.AddWindow("Popup");
    session.platform.Schedule({50, SimDesktopEvent::Kind::Activate, popup, ""});
    session.platform.Schedule({400, SimDesktopEvent::Kind::Close, popup, ""});
    session.Run();
    EXPECT_EQ(Var(session, "inHandler"), "yes");
    EXPECT_EQ(Var(session, "seen"), "Popup");
    EXPECT_EQ(Var(session, "main"), "done");
    EXPECT_FALSE(session.interpreter.adlib.running);
}

TEST(Adlib, WaitStartedByAFiredLineDoesNotReplaceTheMainLinesWait)
{
    // The main line waits for a window; the fired line starts a RunWait on a
    // program that never ends. Undoing the fired line must bring back the
    // window wait with its own poll, so the main line goes on once "Done"
    // appears instead of waiting for the program for ever.
    SimSession session("WinWait, Done\nSetEnv, after, yes\n[ADLIB]\nPopup, , RunWait, forever\n");
    SimProgram forever;
    forever.name = "forever";
    session.platform.system.AddProgram(forever);
    const WindowHandle popup = session.platform.AddWindow("Popup");
    session.platform.Schedule({50, SimDesktopEvent::Kind::Activate, popup, ""});
    session.platform.Schedule({700, SimDesktopEvent::Kind::Close, popup, ""});
    const WindowHandle done = session.platform.AddWindow("Done", "SimWindow", false);
    session.platform.Schedule({4000, SimDesktopEvent::Kind::Show, done, ""});
    session.Run(20000);
    EXPECT_EQ(session.platform.system.processes.size(), 1u) << "the fired line ran once";
    EXPECT_EQ(Var(session, "after"), "yes");
}

TEST(Adlib, ExitOrErrorFromAFiredLineEndsTheScript)
{
    const std::pair<const char*, int> cases[] = {{"Exit, 7", 7}, {"Bogus, 1", 0}};
    for (const auto& [command, exitCode] : cases) {
        SimSession session(std::string("top:\nSleep, 300\nGoto, top\n[ADLIB]\nGo, , ") + command + "\n");
        const WindowHandle go = session.platform.AddWindow("Go");
        session.platform.Schedule({1000, SimDesktopEvent::Kind::Activate, go, ""});
        EXPECT_EQ(session.Run(60000), SimSession::Outcome::Ended) << command;
        EXPECT_EQ(session.interpreter.flow.exitCode, exitCode) << command;
        EXPECT_LT(session.platform.Now(), 2000) << command;
    }
}

TEST(Adlib, AdlibOffStopsTheScan)
{
    SimSession session("AdlibOff\nSleep, 3000\n[ADLIB]\nEditor, , SetEnv, fired, yes\n");
    const WindowHandle editor = session.platform.AddWindow("Editor");
    session.platform.Schedule({100, SimDesktopEvent::Kind::Activate, editor, ""});
    session.Run();
    EXPECT_EQ(Var(session, "fired"), "");
}

}  // namespace
}  // namespace pivral::test
