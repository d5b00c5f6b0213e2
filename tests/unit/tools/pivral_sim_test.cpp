// pivral-sim as a user runs it: exit codes and the line saying how the run
// ended, error text, arguments, desktop files, --help and --version.
#include <gtest/gtest.h>

#include <string>

#include "run_pivral_sim.h"

namespace {

using pivral::test::RunSim;
using pivral::test::SimOutcome;
using pivral::test::WriteTemp;

TEST(PivralSim, AdlibExampleDismissesTheNagWindowTwice)
{
    const std::string examples = std::string(PIVRAL_SOURCE_DIR) + "/examples/sim/";
    // The adlib example ends with exit code 2 on its own desktop file.
    const SimOutcome outcome = RunSim("--desktop " + examples + "adlib.desktop " + examples + "adlib.pvl");
    EXPECT_EQ(outcome.exitCode, 2) << outcome.output;
}

TEST(PivralSim, ArgumentsBecomeNumberedVariables)
{
    // Variable 2 holds the second argument and %0% the number of arguments. The quoted 'two words'
    // stays one argument, so there are three arguments and the exit code is 3.
    const std::string script = WriteTemp("args.pvl", "IfEqual, 2, two words, Exit, %0%\nExit, 99\n");
    EXPECT_EQ(RunSim(script + " one 'two words' three").exitCode, 3);
}

// The line that says how a run ended: always the last one on stderr.
std::string LastLine(const std::string& output)
{
    // Works on a copy so that one trailing newline can be dropped; without that step, the text
    // after the last newline would be empty.
    std::string text = output;
    if (!text.empty() && text.back() == '\n') text.pop_back();
    return text.substr(text.rfind('\n') + 1);  // npos + 1 == 0: a single line
}

TEST(PivralSim, ScriptErrorIsReportedAtItsLineAndTheBoxTextOnlyUnderTrace)
{
    const std::string script = WriteTemp("error.pvl", "Sleep, 10\nGoto, nowhere\n");
    // The box text is "Line N:", the line's text, an empty line, and then "Error: " with the
    // message.
    const std::string box = "Line 2:\nGoto, nowhere\n\nError: Unable to find requested label.";
    const SimOutcome plain = RunSim(script);
    EXPECT_EQ(plain.exitCode, 125);
    EXPECT_EQ(plain.output, script + ":2: error: Unable to find requested label.\n"
                                     "pivral-sim: a script error ended the script (exit status 125)\n");

    const SimOutcome traced = RunSim("--trace " + script);
    EXPECT_EQ(traced.exitCode, 125);
    EXPECT_NE(traced.output.find(script + ":2: error: Unable to find requested label.\n" + box + "\n"),
              std::string::npos)
        << traced.output;
    EXPECT_EQ(LastLine(traced.output), "pivral-sim: a script error ended the script (exit status 125)");
}

// A script may exit with any of the simulator's own statuses; the last line
// tells them apart, and shows the code that the exit status truncates.
TEST(PivralSim, TheLastLineTellsTheScriptsOwnExitFromTheSimulatorsOutcome)
{
    // The statuses 123 to 125 can come from the script or from the simulator, so only the last
    // line tells them apart. Exit, 300 gives status 300 − 256 = 44, while the last line still
    // shows 300.
    const struct {
        const char* script;
        const char* options;
        int status;
        const char* lastLine;
    } cases[] = {
        {"Exit, 125\n", "", 125, "pivral-sim: the script exited with code 125"},
        {"Exit, 124\n", "", 124, "pivral-sim: the script exited with code 124"},
        {"Exit, 300\n", "", 44, "pivral-sim: the script exited with code 300"},
        {"Sleep, 10\n", "", 0, "pivral-sim: the script exited with code 0"},
        {"Goto, nowhere\n", "", 125, "pivral-sim: a script error ended the script (exit status 125)"},
        {"top:\nGoto, top\n", "--until 5000 ", 124,
         "pivral-sim: stopped at 5000 ms, the script had not ended (exit status 124)"},
        {"MsgBox, 4, Question, Go on?\nExit, 123\n", "", 123,
         "pivral-sim: no answer left for the message box 'Question': Go on?; the script was ended there (exit "
         "status 123)"},
        {"MsgBox, 4, Question, Go on?\nExit, 123\n", "--answer YES ", 123,
         "pivral-sim: the script exited with code 123"},
    };
    for (const auto& c : cases) {
        // Every option string that is not empty ends with a space, so it can be put straight in
        // front of the script's path.
        const SimOutcome outcome = RunSim(c.options + WriteTemp("outcome.pvl", c.script));
        EXPECT_EQ(outcome.exitCode, c.status) << c.script << outcome.output;
        EXPECT_EQ(LastLine(outcome.output), c.lastLine) << c.script << outcome.output;
    }
}

TEST(PivralSim, TraceShowsEachLineWithItsVirtualTime)
{
    const std::string script = WriteTemp("trace.pvl", "Sleep, 100\nExit, 4\n");
    const SimOutcome outcome = RunSim("--trace " + script);
    EXPECT_EQ(outcome.exitCode, 4);
    EXPECT_NE(outcome.output.find("      10 ms  line 1    Sleep, 100"), std::string::npos) << outcome.output;
    EXPECT_NE(outcome.output.find("     130 ms  line 2    Exit, 4"), std::string::npos) << outcome.output;
}

TEST(PivralSim, BadUsageAndBadDesktopFilesAreReported)
{
    const std::string script = WriteTemp("ok.pvl", "Exit, 1\n");
    const std::string desktop = WriteTemp("bad.desktop", "window w Title\nat soon activate w\n");
    const struct {
        std::string arguments;
        std::string message;
    } cases[] = {
        {"--desktop " + desktop + " " + script,
         "pivral-sim: error: " + desktop + ":2: 'at' needs a time in milliseconds\n"},
        {"/nonexistent/script.pvl", "pivral-sim: error: cannot read '/nonexistent/script.pvl': No such file"},
        {"--frobnicate " + script, "pivral-sim: error: unknown option '--frobnicate' (see 'pivral-sim --help')\n"},
        {"", "pivral-sim: error: missing script file (see 'pivral-sim --help')\n"},
    };
    for (const auto& c : cases) {
        const SimOutcome bad = RunSim(c.arguments);
        EXPECT_EQ(bad.exitCode, 126) << c.arguments;
        // rfind with position 0 tests for a prefix, so the unreadable-file case is matched only up
        // to "No such file".
        EXPECT_EQ(bad.output.rfind(c.message, 0), 0u) << c.arguments << "\n" << bad.output;
    }
}

TEST(PivralSim, HelpAndVersionWorkAsInPivralc)
{
    // Both spellings must print usage first and describe the last line's form.
    for (const char* option : {"--help", "-h"}) {
        const SimOutcome help = RunSim(option);
        EXPECT_EQ(help.exitCode, 0) << option;
        EXPECT_EQ(help.output.rfind("usage: pivral-sim", 0), 0u) << help.output;
        EXPECT_NE(help.output.find("pivral-sim: the script exited with code N"), std::string::npos);
    }
    // The project has one version: both tools print it.
    const SimOutcome version = RunSim("--version");
    const pivral::test::CommandOutcome pivralc =
        pivral::test::RunCommand(std::string(PIVRAL_BINARY_DIR) + "/pivralc --version");
    EXPECT_EQ(version.exitCode, 0);
    ASSERT_EQ(pivralc.output.rfind("pivralc ", 0), 0u) << pivralc.output;
    // substr(8) drops "pivralc " so the version text that follows must equal what pivral-sim
    // prints after its own name.
    EXPECT_EQ(version.output, "pivral-sim " + pivralc.output.substr(8));
}

}  // namespace
