// Trace and unattended runs on the simulated desktop: what the trace holds
// and how it is bounded, and how a script error and a box end up in an
// unattended run.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "base/messages.h"
#include "sim/sim_session.h"
#include "support/sim_fixture.h"
#include "unattended/run_report.h"

namespace pivral {
namespace {

// The trace lies in C:\logs, which ReportedRun creates before it makes the report.
constexpr const char* kTrace = "C:\\logs\\trace.txt";

// Pairs a simulated session with its RunReport. The report needs the trace folder at construction,
// and Finish must follow the run so that the end line and the unattended results are written.
struct ReportedRun {
    explicit ReportedRun(const std::string& script, RunOptions options, std::size_t limit = kTraceLimit)
        : session(script)
    {
        session.platform.files.CreateDirectory("C:\\logs");
        // "job.exe" is the name shown in the trace and in error lines, and it also names the
        // screenshot "job-error.bmp". The limit caps the trace's size in bytes.
        report = std::make_unique<RunReport>(session.interpreter, options, "job.exe", limit);
    }
    void Run(std::int64_t timeLimit = 600000)
    {
        session.Run(timeLimit);
        report->Finish();
    }
    // A missing trace file yields "<no trace>", so any check on its content fails.
    std::string Trace() const { return session.platform.files.Contents(kTrace).value_or("<no trace>"); }

    SimSession session;
    std::unique_ptr<RunReport> report;  // made once the trace's folder exists
};

// The options hold the unattended switch and a trace path that points at kTrace.
RunOptions Traced(bool unattended = false) { return RunOptions{unattended, kTrace}; }

TEST(TraceLog, ShowsLinesWaitsAndTheEndOnTheVirtualClock)
{
    // Every trace line is "<ms> ms  <event>" and ends with CR LF. The wait has its own begin and
    // end lines, and the end line gives the reason.
    ReportedRun run("SetEnv, Who, World\nWinWait, Nowhere,, 1\nSleep, 30\n", Traced());
    run.Run();
    // Ticks every 20 ms from the first at 10 ms; the wait's one-second
    // time-out fires at 1030 ms and the poll right after it sees it.
    EXPECT_EQ(run.Trace(),
              "0 ms  start of job.exe\r\n"
              "10 ms  line 1: SetEnv, Who, World\r\n"
              "30 ms  line 2: WinWait, Nowhere,, 1\r\n"
              "30 ms  wait begins\r\n"
              "1031 ms  wait ends (timed out)\r\n"
              "1051 ms  line 3: Sleep, 30\r\n"
              "1101 ms  end, exit code 0\r\n");
}

TEST(TraceLog, ShowsTheExpandedLineOnOneLine)
{
    ReportedRun expanded("Sleep, %Broken%\n", Traced());
    // The variable holds CR LF, and each of the two characters becomes a space. "x\r\ny" is
    // therefore traced as "x  y", which keeps one entry per line.
    expanded.session.platform.SetEnvironmentVariable("Broken", "x\r\ny");
    expanded.Run();
    EXPECT_NE(expanded.Trace().find("line 1: Sleep, x  y\r\n"), std::string::npos) << expanded.Trace();
}

TEST(TraceLog, StopsAtItsLimitWithAClosingLine)
{
    constexpr std::size_t kLimit = 400;
    // An endless Goto loop runs for 5000 ms, enough to fill a 400-byte trace. The trace must stay
    // within the limit, come within 40 bytes of it, end with the limit line and hold "limit" only
    // once, so Finish adds no end line after it.
    ReportedRun run("Loop:\nGoto, Loop\n", Traced(), kLimit);
    run.Run(5000);
    const std::string trace = run.Trace();
    EXPECT_LE(trace.size(), kLimit);
    EXPECT_GT(trace.size(), kLimit - 40);  // filled, not cut early
    const std::string closing = " ms  trace limit reached\r\n";
    ASSERT_GE(trace.size(), closing.size());
    EXPECT_EQ(trace.substr(trace.size() - closing.size()), closing);
    EXPECT_EQ(trace.find("limit"), trace.rfind("limit"));  // said once; the end line is not added
}

TEST(TraceLog, SaysOnceWhenTheFileCannotBeWritten)
{
    // C:\missing is never created, so each write fails. Standard error still holds the complaint
    // only once, and no script error follows.
    ReportedRun run("Sleep, 0\nSleep, 0\n", RunOptions{false, "C:\\missing\\trace.txt"});
    run.Run();
    EXPECT_EQ(run.session.platform.standardError, "job.exe: cannot write the trace file C:\\missing\\trace.txt\n");
    EXPECT_FALSE(run.session.ScriptErrorShown());
}

TEST(UnattendedRun, ReportsAScriptErrorInsteadOfTheBox)
{
    // An unattended run shows no box. The error goes to standard error as "job.exe:2: …", and the
    // exit code is the unattended error code, 70 as the end line shows. A screenshot named
    // job-error.bmp is saved beside the trace, and the trace records both the error and the
    // screenshot.
    ReportedRun run("Sleep, 0\nNoSuchCommand, x\nSleep, 0\n", Traced(true));
    run.Run();
    SimPlatform& platform = run.session.platform;
    EXPECT_TRUE(platform.MessageBoxes().empty());
    EXPECT_EQ(platform.standardError, "job.exe:2: error: " PIVRAL_TEXT_5 "\n");
    EXPECT_EQ(run.session.interpreter.flow.exitCode, kUnattendedErrorExitCode);
    ASSERT_EQ(platform.screenshots.size(), 1u);
    EXPECT_EQ(platform.screenshots[0], "C:\\logs\\job-error.bmp");
    const std::string trace = run.Trace();
    EXPECT_NE(trace.find("ms  job.exe:2: error: " PIVRAL_TEXT_5 "\r\n"), std::string::npos) << trace;
    EXPECT_NE(trace.find("ms  screenshot saved: C:\\logs\\job-error.bmp\r\n"), std::string::npos);
    EXPECT_EQ(trace.find("line 3"), std::string::npos);  // the script ended at the error
    EXPECT_NE(trace.find("end, exit code 70"), std::string::npos);
}

TEST(UnattendedRun, WithoutATraceReportsToStandardErrorAndSavesTheScreenshotHere)
{
    // With no trace path, the screenshot is saved under the bare name job-error.bmp.
    ReportedRun run("Goto, Nowhere\n", RunOptions{true, ""});
    run.Run();
    EXPECT_EQ(run.session.platform.standardError, "job.exe:1: error: " PIVRAL_TEXT_8 "\n");
    ASSERT_EQ(run.session.platform.screenshots.size(), 1u);
    EXPECT_EQ(run.session.platform.screenshots[0], "job-error.bmp");
    EXPECT_TRUE(run.session.platform.MessageBoxes().empty());
}

TEST(AttendedRun, TracesTheErrorAndStillShowsTheBox)
{
    // An attended run still shows the error box, keeps exit code 0 and writes nothing to standard
    // error or to a screenshot. The error appears only in the trace.
    ReportedRun run("NoSuchCommand\n", Traced());
    run.Run();
    EXPECT_EQ(test::ErrorBox(run.session), "Line 1:\nNoSuchCommand\n\nError: " PIVRAL_TEXT_5);
    EXPECT_EQ(run.session.interpreter.flow.exitCode, 0);
    EXPECT_TRUE(run.session.platform.standardError.empty());
    EXPECT_TRUE(run.session.platform.screenshots.empty());
    EXPECT_NE(run.Trace().find("job.exe:1: error: " PIVRAL_TEXT_5), std::string::npos);
}

TEST(AttendedRun, TracesTheBoxesItShows)
{
    ReportedRun run("MsgBox, 4, Question, Go on?\nInputBox, Secret, Login, Password, hide\n", Traced());
    // The answers are used in order: "No" closes the message box and "hunter2" fills the input
    // box. The trace names the boxes and the button, but never the text typed into the input box.
    run.session.platform.QueueAnswer("No");
    run.session.platform.QueueAnswer("hunter2");
    run.Run();
    const std::string trace = run.Trace();
    EXPECT_NE(trace.find("ms  message box \"Question\" shown\r\n"), std::string::npos) << trace;
    EXPECT_NE(trace.find("ms  message box \"Question\" closed with NO\r\n"), std::string::npos);
    EXPECT_NE(trace.find("ms  input box \"Login\" closed\r\n"), std::string::npos);
    EXPECT_EQ(trace.find("hunter2"), std::string::npos);
}

// An unattended box takes PIVRAL_ANSWER when it names one of the box's
// buttons, and clears it; anything else ends the script with an error.
TEST(UnattendedRun, MessageBoxAnswers)
{
    struct Case {
        const char* script;
        const char* answer;  // nullptr: not set
        const char* result;  // nullptr: a script error
    };
    // The answer is matched without regard to case ("ok" picks OK) and is stored in capitals. A
    // name that is not one of the box's buttons is an error, as is a missing answer. The last case
    // sets the variable from the script with SetEnv and has no environment answer.
    const Case cases[] = {
        {"MsgBox, 0, T, Hello\n", nullptr, nullptr},
        {"MsgBox, 0, T, Hello\n", "ok", "OK"},
        {"MsgBox, 4, T, Sure?\n", "Yes", "YES"},
        {"MsgBox, 4, T, Sure?\n", "Cancel", nullptr},  // a Yes/No box has no Cancel
        {"MsgBox, 3, T, Sure?\n", "Cancel", "CANCEL"},
        {"MsgBox, 2, T, Failed\n", "Retry", "RETRY"},
        {"MsgBox, 4, T, Sure?\n", "maybe", nullptr},
        {"SetEnv, PIVRAL_ANSWER, No\nMsgBox, 4, T, Sure?\n", nullptr, "NO"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.script) + " answered " + (c.answer ? c.answer : "(nothing)"));
        ReportedRun run(c.script, RunOptions{true, ""});
        // The answer is put in the environment before the run. After a box uses it, the script
        // sees the variable as empty.
        if (c.answer) run.session.platform.SetEnvironmentVariable(kBoxAnswerVariable, c.answer);
        run.Run();
        EXPECT_TRUE(run.session.platform.MessageBoxes().empty());
        if (c.result) {
            EXPECT_FALSE(run.session.ScriptErrorShown());
            EXPECT_EQ(run.session.interpreter.dialogs.msgBoxResult, c.result);
            EXPECT_EQ(test::Var(run.session, kBoxAnswerVariable), "");
        } else {
            ASSERT_TRUE(run.session.ScriptErrorShown());
            EXPECT_EQ(run.session.interpreter.error->messageId, PIVRAL_MSG_UNANSWERED_BOX);
            EXPECT_EQ(run.session.interpreter.flow.exitCode, kUnattendedErrorExitCode);
        }
    }
}

TEST(UnattendedRun, OneAnswerAnswersOneBox)
{
    ReportedRun run("SetEnv, PIVRAL_ANSWER, Jane\nInputBox, Name, Who, Your name\n"
                    "MsgBox, 0, Hi, %Name%\n",
                    RunOptions{true, ""});
    run.Run();
    EXPECT_EQ(test::Var(run.session, "Name"), "Jane");
    EXPECT_TRUE(run.session.platform.InputBoxes().empty());
    ASSERT_TRUE(run.session.ScriptErrorShown());
    EXPECT_EQ(run.session.interpreter.error->lineNumber, 3);
    EXPECT_EQ(run.session.platform.standardError, "job.exe:3: error: " PIVRAL_TEXT_12 "\n");
}

TEST(RunOptions, StoredOptionsSurviveTheRoundTripAndIgnoreUnknownLines)
{
    const RunOptions stored{true, "C:\\logs\\run trace.txt"};
    const RunOptions read = ParseRunOptions(FormatRunOptions(stored));
    EXPECT_TRUE(read.unattended);
    EXPECT_EQ(read.tracePath, stored.tracePath);

    // The options are stored as key=value lines ending in CR LF. The unknown key "colour" is
    // skipped, and the trace key is read.
    const RunOptions newer = ParseRunOptions("colour=blue\r\ntrace=t.txt\r\n");
    EXPECT_FALSE(newer.unattended);
    EXPECT_EQ(newer.tracePath, "t.txt");
    // Default options are written as an empty text, so a file with nothing in it reads back as the
    // defaults.
    EXPECT_EQ(FormatRunOptions(RunOptions{}), "");
}

TEST(RunOptions, TheEnvironmentSwitchesOnAndReplacesTheTrace)
{
    SimPlatform platform;
    RunOptions options{false, "stored.txt"};
    // "0" leaves the run attended and keeps the stored trace path. "1" switches unattended on, and
    // the trace variable then replaces the stored path.
    platform.SetEnvironmentVariable(kUnattendedVariable, "0");
    ApplyRunEnvironment(options, platform);
    EXPECT_FALSE(options.unattended);
    EXPECT_EQ(options.tracePath, "stored.txt");

    platform.SetEnvironmentVariable(kUnattendedVariable, "1");
    platform.SetEnvironmentVariable(kTraceVariable, "D:\\ci\\trace.log");
    ApplyRunEnvironment(options, platform);
    EXPECT_TRUE(options.unattended);
    EXPECT_EQ(options.tracePath, "D:\\ci\\trace.log");
}

}  // namespace
}  // namespace pivral
