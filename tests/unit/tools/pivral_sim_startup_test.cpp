// pivral-sim runs what the runner runs: the demo to its end, and the start-up
// variables with simulated values that its options change.
#include <gtest/gtest.h>

#include <string>

#include "run_pivral_sim.h"

namespace {

using pivral::test::RunSim;
using pivral::test::SimOutcome;
using pivral::test::WriteTemp;

// Runs the demo with a trace and its desktop file, passing "first" as the script's argument. The
// test needs exit code 0, each expected step somewhere in the output, and no "Notepad did not
// start" message.
TEST(PivralSimDemo, RunsToItsEndDrivingTheSimulatedNotepad)
{
    const std::string examples = std::string(PIVRAL_SOURCE_DIR) + "/examples/";
    const SimOutcome outcome =
        RunSim("--trace --desktop " + examples + "sim/demo.desktop " + examples + "demo.pvl first");
    EXPECT_EQ(outcome.exitCode, 0) << outcome.output;
    // In the output, the first message's line break appears as a backslash followed by n.
    for (const char* step : {"Hello from demo.exe!\\nRunning on WIN_XP (WIN32_NT).",
                             "process started: notepad.exe", "window closes: Untitled - Notepad",
                             "Bye!"}) {
        EXPECT_NE(outcome.output.find(step), std::string::npos) << step << "\n" << outcome.output;
    }
    EXPECT_EQ(outcome.output.find("Notepad did not start"), std::string::npos) << outcome.output;
}

TEST(PivralSimStartup, OptionsSetTheStartupVariables)
{
    // The script exits with a code from 1 to 6 at the first start-up variable that differs, and
    // with 9 when all of them match.
    const std::string script = WriteTemp("startup.pvl", "IfNotEqual, A_SCRIPTFULLPATH, D:\\\\jobs\\\\run.exe, Exit, 1\n"
                             "IfNotEqual, A_SCRIPTNAME, run.exe, Exit, 2\n"
                             "IfNotEqual, A_SCRIPTDIR, D:\\\\jobs\\\\, Exit, 3\n"
                             "IfNotEqual, A_WORKINGDIR, E:\\\\work, Exit, 4\n"
                             "IfNotEqual, A_OSTYPE, WIN32_WINDOWS, Exit, 5\n"
                             "IfNotEqual, A_OSVERSION, WIN_98, Exit, 6\n"
                             "Exit, 9\n");
    // The values are in single quotes so that the shell passes their backslashes through
    // unchanged.
    EXPECT_EQ(RunSim("--script-path 'D:\\jobs\\run.exe' --working-dir 'E:\\work' --os WIN_98 " + script).exitCode,
              9);
    // An unknown --os value ends the run with status 126 and names the value.
    const SimOutcome bad = RunSim("--os WIN_3 " + script);
    EXPECT_EQ(bad.exitCode, 126);
    EXPECT_NE(bad.output.find("unknown --os 'WIN_3'"), std::string::npos) << bad.output;
}

TEST(PivralSimStartup, ScriptIsNamedAfterItsFileByDefault)
{
    const std::string script = WriteTemp("named.pvl", "IfNotEqual, A_SCRIPTFULLPATH, C:\\\\Scripts\\\\named.exe, Exit, 1\n"
                             "IfNotEqual, A_WORKINGDIR, C:\\\\, Exit, 2\n"
                             "IfNotEqual, A_OSVERSION, WIN_XP, Exit, 3\n"
                             "Exit, 9\n");
    EXPECT_EQ(RunSim(script).exitCode, 9);
}

}  // namespace
