// pivral-sim as a user runs it: exit codes, error text, arguments, desktop files.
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
    const SimOutcome outcome = RunSim("--desktop " + examples + "adlib.desktop " + examples + "adlib.pvl");
    EXPECT_EQ(outcome.exitCode, 2) << outcome.output;
}

TEST(PivralSim, ArgumentsBecomeNumberedVariables)
{
    const std::string script = WriteTemp("args.pvl", "IfEqual, 2, two words, Exit, %0%\nExit, 99\n");
    EXPECT_EQ(RunSim(script + " one 'two words' three").exitCode, 3);
}

TEST(PivralSim, ScriptErrorPrintsTheBoxTextWithItsOwnExitCode)
{
    const std::string script = WriteTemp("error.pvl", "Sleep, 10\nGoto, nowhere\n");
    const SimOutcome outcome = RunSim(script);
    EXPECT_EQ(outcome.exitCode, 125);
    EXPECT_NE(outcome.output.find("Line 2:\nGoto, nowhere\n\nError: Unable to find requested label."),
              std::string::npos)
        << outcome.output;
}

TEST(PivralSim, UntilStopsAnEndlessScriptOnTheVirtualClock)
{
    const std::string script = WriteTemp("endless.pvl", "top:\nGoto, top\n");
    EXPECT_EQ(RunSim("--until 5000 " + script).exitCode, 124);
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
    const SimOutcome bad = RunSim("--desktop " + desktop + " " + script);
    EXPECT_EQ(bad.exitCode, 126);
    EXPECT_NE(bad.output.find("bad.desktop:2: 'at' needs a time in milliseconds"), std::string::npos) << bad.output;
    EXPECT_EQ(RunSim("/nonexistent/script.pvl").exitCode, 126);
    EXPECT_EQ(RunSim("--frobnicate " + script).exitCode, 126);
    const SimOutcome help = RunSim("--help");
    EXPECT_EQ(help.exitCode, 0);
    EXPECT_NE(help.output.find("125  a script error"), std::string::npos);
}

}  // namespace
