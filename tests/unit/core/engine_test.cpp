// The engine's timing, asserted on the virtual clock: the first tick 10 ms
// after start, then a tick every 20 ms plus what the commands add.
#include <gtest/gtest.h>

#include "base/messages.h"
#include "support/sim_fixture.h"

namespace pivral::test {
namespace {

// Virtual times at which each main line ran.
std::vector<std::int64_t> LineTimes(const std::string& script, std::int64_t limit = 600000)
{
    // A fresh session per call keeps clocks, variables and errors from leaking between scripts.
    SimSession session(script);
    std::vector<std::int64_t> times;
    // traceLine fires once for each main line run, so recording Now there gives the virtual time
    // of every line for comparison with the tick arithmetic.
    session.interpreter.traceLine = [&](int, const std::string&) { times.push_back(session.platform.Now()); };
    // limit is passed to Run to bound a script that would otherwise keep going.
    session.Run(limit);
    return times;
}

TEST(Engine, RunsOneLinePerTickTwentyMillisecondsApart)
{
    SimSession session("a:\nb:\nc:\n");
    EXPECT_EQ(session.Run(), SimSession::Outcome::Ended);
    // Three lines at 10, 30 and 50 ms; the fourth tick finds no line and ends the script.
    EXPECT_EQ(session.platform.Now(), 70);
    EXPECT_TRUE(session.platform.MessageBoxes().empty());
    // A script that simply runs out of lines ends with exit code 0.
    EXPECT_EQ(session.interpreter.flow.exitCode, 0);
    EXPECT_EQ(LineTimes("a:\nb:\nc:\n"), (std::vector<std::int64_t>{10, 30, 50}));
}

TEST(Engine, EmptyScriptEndsAtTheFirstTick)
{
    SimSession session("");
    EXPECT_EQ(session.Run(), SimSession::Outcome::Ended);
    // Even with no lines, the engine waits for the first tick at 10 ms before ending and
    // requesting a close.
    EXPECT_EQ(session.platform.Now(), 10);
    EXPECT_TRUE(session.platform.CloseRequested());
}

TEST(Engine, SleepAddsToTheTickAndZeroDoesNotEndTheBatch)
{
    // Sleep's milliseconds are added to the 20 ms tick: 1 gives 10 + 20 + 1 = 31, and 500 gives 10
    // + 520 = 530. With batching on, Sleep, 0 does not end the batch, so x runs in the same tick
    // at 31.
    EXPECT_EQ(LineTimes("Sleep, 1\nx:\n"), (std::vector<std::int64_t>{10, 31}));
    EXPECT_EQ(LineTimes("Sleep, 500 ; half a second\nx:\n"), (std::vector<std::int64_t>{10, 530}));
    EXPECT_EQ(LineTimes("SetBatchLines, 10\nSleep, 0\nx:\n"), (std::vector<std::int64_t>{10, 31, 31}));
}

TEST(Engine, SetBatchLinesRunsManyLinesPerTickFromTheNextTick)
{
    // From the second tick three lines run per tick: a, b and c at 31, then d twenty milliseconds
    // later at 51.
    EXPECT_EQ(LineTimes("SetBatchLines, 3\na:\nb:\nc:\nd:\n"), (std::vector<std::int64_t>{10, 31, 31, 31, 51}));
}

TEST(Engine, BatchEndsAtTheFirstLineThatDelays)
{
    // a and Sleep, 5 share the tick at 31. The Sleep ends the batch, so b waits until 31 + 20 + 5
    // = 56.
    EXPECT_EQ(LineTimes("SetBatchLines, 100\na:\nSleep, 5\nb:\n"), (std::vector<std::int64_t>{10, 31, 31, 56}));
}

TEST(Engine, NegativeSleepBringsTheNextTickSoonerButNeverBeforeOneMillisecond)
{
    // -15 shortens the 20 ms interval to 5, giving 10 + 5 = 15. -500 would go below zero and is
    // held at 1, giving 11.
    EXPECT_EQ(LineTimes("Sleep, -15\nx:\n"), (std::vector<std::int64_t>{10, 15}));
    EXPECT_EQ(LineTimes("Sleep, -500\nx:\n"), (std::vector<std::int64_t>{10, 11}));
}

TEST(Engine, HugeSleepsSaturateInsteadOfWrapping)
{
    // One such sleep plus the 20 ms tick already exceeds the int range. The interval is expected
    // to be held at 2147483647 instead of wrapping, and the script must not end.
    SimSession session("Sleep, 2147483647\nSleep, 2147483647\n");
    session.RunUntil(100);
    EXPECT_EQ(session.interpreter.flow.tickInterval, 2147483647);
    EXPECT_FALSE(session.platform.CloseRequested());
}

TEST(Engine, ExitSetsTheExitCodeAndEndsAtOnce)
{
    // Exit ends the script in the same tick at 10 ms, so the Sleep after it never runs.
    auto session = RunScript("Exit, 3\nSleep, 1000\n");
    EXPECT_EQ(session->interpreter.flow.exitCode, 3);
    EXPECT_EQ(session->platform.Now(), 10);
    // The exit code is read after variable expansion, and any parameters after it are ignored.
    EXPECT_EQ(RunScript("SetEnv, c, 7\nExit, %c%, ignored")->interpreter.flow.exitCode, 7);
    EXPECT_EQ(RunScript("Exit")->interpreter.flow.exitCode, 0);
}

TEST(Engine, ScriptErrorShowsTheLineAndMessageAndEnds)
{
    auto session = RunScript("x:\n\nBogus, 1\nExit, 5\n");
    ASSERT_EQ(session->platform.MessageBoxes().size(), 1u);
    const SimMessageBox& box = session->platform.MessageBoxes()[0];
    // The empty line does not advance the number.
    EXPECT_EQ(box.text, "Line 2:\nBogus, 1\n\nError: Unknown command.");
    EXPECT_EQ(box.title, "Pivral Error");
    EXPECT_EQ(box.style, 0x10u | 0x1000u | 0x10000u);
    EXPECT_EQ(box.owner, session->platform.MainWindow());
    EXPECT_EQ(session->interpreter.flow.exitCode, 0) << "the exit code is not changed by an error";
    EXPECT_TRUE(session->platform.CloseRequested());
}

TEST(Engine, ScriptErrorIsRecordedWithItsMessageAndLine)
{
    EXPECT_FALSE(RunScript("Sleep, 1\n")->interpreter.error) << "a clean run records nothing";
    // The recorded line text is the expanded one, so Goto, %g% is stored as Goto, far. A failed
    // expansion keeps the raw text instead.
    const struct {
        const char* script;
        int messageId;
        int lineNumber;
        const char* lineText;  // as expanded, or unexpanded when expansion failed
    } cases[] = {
        {"x:\n\nBogus, 1\nExit, 5\n", PIVRAL_MSG_UNKNOWN_COMMAND, 2, "Bogus, 1"},
        {"SetEnv, a, 1\nSleep, %a% 50%\n", PIVRAL_MSG_EXPAND_VARIABLES, 2, "Sleep, %a% 50%"},
        {"SetEnv, g, far\nGoto, %g%\n", PIVRAL_MSG_LABEL_NOT_FOUND, 2, "Goto, far"},
        {"Return\n", PIVRAL_MSG_STACK_UNDERFLOW, 1, "Return"},
    };
    for (const auto& c : cases) {
        auto session = RunScript(c.script);
        ASSERT_TRUE(session->interpreter.error) << c.script;
        const ScriptError& error = *session->interpreter.error;
        EXPECT_EQ(error.messageId, c.messageId) << c.script;
        EXPECT_EQ(error.lineNumber, c.lineNumber) << c.script;
        EXPECT_EQ(error.lineText, c.lineText) << c.script;
        EXPECT_EQ(session->platform.MessageBoxes().size(), 1u) << "the record comes with its box: " << c.script;
    }
}

TEST(Engine, UnclosedPercentSignShowsTheLineUnexpanded)
{
    auto session = RunScript("SetEnv, a, 1\nSleep, %a% 50%\n");
    EXPECT_EQ(ErrorBox(*session), "Line 2:\nSleep, %a% 50%\n\nError: Unable to expand the variables in this line. (Badly formatted).");
}

TEST(Engine, ErrorBoxTextStaysWithinTheBufferAndKeepsTheMessage)
{
    // Bogus plus 16379 x characters makes a 16384-character line. Header and message would push
    // the box past 16384, so the line part is cut and the full error message is expected to
    // survive at the end.
    auto session = RunScript("Bogus" + std::string(16379, 'x'));
    const std::string text = ErrorBox(*session);
    EXPECT_EQ(text.size(), 16384u);
    EXPECT_EQ(text.substr(text.size() - 25), "\n\nError: Unknown command.");
}

TEST(Engine, StatusTextShowsTheExpandedLineOrTheFixedText)
{
    SimSession session("SetEnv, v, a,b\nSleep, 1 %v%\nHidePivralDebug, On\nSleep, 1\n");
    session.RunUntil(31);
    EXPECT_EQ(session.platform.StatusText(), "Line: 2\r\n\r\nSleep, 1 a\\,b");
    session.Run();
    // Once HidePivralDebug is on, the fixed text replaces the line.
    EXPECT_EQ(session.interpreter.display.statusText, "Executing script...");
}

TEST(Engine, StatusTextAfterABatchShowsItsLastLineAsItWasWhenItRan)
{
    // Batches of three lines from tick 2; the debug switch changes in the
    // last line of a batch; tick 5 ends with a line whose expansion fails.
    SimSession session("SetBatchLines, 3\nSetEnv, a, 1\nSetEnv, b, %a%\nHidePivralDebug, On\n"
                       "Sleep, 0\nSetEnv, c, 3\nHidePivralDebug, Off\n"
                       "SetBatchLines, 2\nSleep, 0\nSleep, %a\n");
    const char* const afterTick[] = {
        "Line: 1\r\n\r\nSetBatchLines, 3",
        "Line: 4\r\n\r\nHidePivralDebug, On",
        "Executing script...",
        "Line: 8\r\n\r\nSetBatchLines, 2",
        "Line: 9\r\n\r\nSleep, 0",
    };
    for (const char* expected : afterTick) {
        session.interpreter.Step();
        EXPECT_EQ(session.interpreter.display.statusText, expected);
    }
    EXPECT_TRUE(session.ScriptErrorShown());
}

TEST(Engine, PausedScriptRunsNothingAndResumesWhereItStopped)
{
    SimSession session("SetEnv, step, 1\nSetEnv, step, 2\nSetEnv, step, 3\n");
    session.RunUntil(10);
    session.interpreter.flow.paused = true;
    session.RunUntil(1000);
    EXPECT_EQ(Var(session, "step"), "1");
    EXPECT_EQ(session.interpreter.flow.tickInterval, 20) << "paused ticks keep coming every 20 ms";
    session.interpreter.flow.paused = false;
    session.Run();
    EXPECT_EQ(Var(session, "step"), "3");
}

TEST(Engine, WaitTimeoutTimerOnlySetsTheFlag)
{
    SimSession session("Sleep, 1000\n");
    session.RunUntil(10);
    // nextLine is captured to prove that OnTimer moves no execution and only sets wait.timedOut.
    const int nextLine = session.interpreter.flow.nextLine;
    session.interpreter.OnTimer(TimerId::WaitTimeout);
    EXPECT_TRUE(session.interpreter.wait.timedOut);
    EXPECT_EQ(session.interpreter.flow.nextLine, nextLine);
}

}  // namespace
}  // namespace pivral::test
