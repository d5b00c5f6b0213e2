/*
 * Runs whole scripts through the simulated session to check jumps, subroutines, loops and
 * If-guards. Labels are looked up ignoring case and after expansion. Gosub and Repeat push onto
 * stacks that Return and EndRepeat pop, and an unmatched pop becomes a script error shown in a
 * box. Each test reads its result from the exit code, script variables or the error box text.
 */
#include <gtest/gtest.h>

#include "support/sim_fixture.h"

namespace pivral::test {
namespace {

const char kUnderflow[] =
    "Stack underflow error (Return with no matching Gosub, or, EndRepeat with no matching Repeat).";

TEST(FlowControl, GotoFindsLabelsIgnoringCaseAndThroughVariables)
{
    // Goto, FIRST finds first:, then %target% expands to second. The duplicate second: causes no
    // error, and Exit, 3 is reached.
    auto session = RunScript(
        "SetEnv, target, second\nGoto, FIRST\nExit, 1\nfirst:\nGoto, %target%\nExit, 2\nsecond:\nsecond:\nExit, 3\n");
    EXPECT_EQ(session->interpreter.flow.exitCode, 3);
}

TEST(FlowControl, MissingLabelEndsTheScript)
{
    auto session = RunScript("Goto, nowhere\nExit, 1\n");
    EXPECT_EQ(ErrorBox(*session), "Line 1:\nGoto, nowhere\n\nError: Unable to find requested label.");
    // Gosub, x: looks for a label named x:, which the line x:: declares, so no error box appears.
    EXPECT_EQ(ErrorBox(*RunScript("Gosub, x:\nx::\n")), "") << "a label name may itself end with ':'";
}

TEST(FlowControl, NestedGosubsReturnInReverseOrder)
{
    // trail gathers markers in run order: a1, then b from the nested call, then a2 after b
    // returns, then end after a returns.
    auto session = RunScript(
        "Gosub, a\nSetEnv, trail, %trail%end\nExit\n"
        "a:\nSetEnv, trail, %trail%a1\nGosub, b\nSetEnv, trail, %trail%a2\nReturn\n"
        "b:\nSetEnv, trail, %trail%b\nReturn\n");
    EXPECT_EQ(Var(*session, "trail"), "a1ba2end");
    EXPECT_TRUE(session->interpreter.flow.gosubStack.empty());
}

TEST(FlowControl, ReturnAndEndRepeatWithoutTheirOpenerUnderflow)
{
    for (const char* line : {"Return", "EndRepeat"}) {
        // The underflow stops the script before Exit, 9, so the exit code stays 0.
        auto session = RunScript(std::string(line) + "\nExit, 9\n");
        EXPECT_EQ(ErrorBox(*session), std::string("Line 1:\n") + line + "\n\nError: " + kUnderflow);
        EXPECT_EQ(session->interpreter.flow.exitCode, 0);
    }
}

TEST(FlowControl, RepeatRunsItsBodyTheGivenNumberOfTimes)
{
    // -0 is read as count 0, which loops until n reaches 5 and the Goto leaves. That is why its
    // expected value is 5.
    const std::pair<const char*, const char*> cases[] = {{"3", "3"}, {"1", "1"}, {"-0", "5"}};
    for (const auto& [count, expected] : cases) {
        // Count 0 loops until the Goto leaves it.
        auto session = RunScript(std::string("Repeat, ") + count +
                                 "\nEnvAdd, n, 1\nIfEqual, n, 5, Goto, out\nEndRepeat\nout:\n");
        EXPECT_EQ(Var(*session, "n"), expected) << count;
    }
}

TEST(FlowControl, NestedLoopsMultiplyAndSubroutinesMixWithLoops)
{
    auto session = RunScript(
        "Repeat, 2\nRepeat, 3\nGosub, count\nEndRepeat\nEndRepeat\nExit\ncount:\nEnvAdd, n, 1\nReturn\n");
    EXPECT_EQ(Var(*session, "n"), "6");
    EXPECT_TRUE(session->interpreter.flow.repeatStack.empty());
}

TEST(FlowControl, NegativeRepeatCountWrapsThroughTheWholeRange)
{
    // SetBatchLines, 32767 lets the loop pass 10000 iterations within 500 ms. The entry stays on
    // the stack with its count below -1, so a count of -1 is stepped down through the int range
    // instead of ending the loop.
    SimSession session("SetBatchLines, 32767\nRepeat, -1\nEnvAdd, n, 1\nEndRepeat\n");
    session.RunUntil(500);
    EXPECT_GT(std::stoll(Var(session, "n")), 10000) << "still looping";
    ASSERT_EQ(session.interpreter.flow.repeatStack.size(), 1u);
    EXPECT_LT(session.interpreter.flow.repeatStack.back().count, -1);
}

TEST(FlowControl, IfConditionRunsTheRestOfItsOwnLineOnly)
{
    EXPECT_EQ(RunScript("SetEnv, x, 1\nIfEqual, x, 1, Goto, yes\nExit, 1\nyes:\nExit, 2\n")->interpreter.flow.exitCode, 2);
    EXPECT_EQ(RunScript("SetEnv, x, 2\nIfEqual, x, 1, Goto, yes\nExit, 1\nyes:\nExit, 2\n")->interpreter.flow.exitCode, 1);
    // Chained conditions: the last command runs only when both hold.
    EXPECT_EQ(RunScript("SetEnv, a, 1\nIfEqual, a, 1, IfEqual, b, , Exit, 7\n")->interpreter.flow.exitCode, 7);
    EXPECT_EQ(RunScript("SetEnv, a, 1\nIfEqual, a, 1, IfEqual, b, 2, Exit, 7\n")->interpreter.flow.exitCode, 0);
}

TEST(FlowControl, GuardedCommandIsCheckedLikeALineOfItsOwn)
{
    // The guarded Sleep with an empty parameter fails the count check once the condition holds. An
    // empty guarded name is unknown. When the condition fails, nothing after it is checked.
    EXPECT_EQ(ErrorBox(*RunScript("IfEqual, x, , Sleep,\n")),
              "Line 1:\nIfEqual, x, , Sleep,\n\nError: The number of parameters is incorrect.");
    EXPECT_EQ(ErrorBox(*RunScript("IfEqual, x, ,\n")), "Line 1:\nIfEqual, x, ,\n\nError: Unknown command.");
    EXPECT_EQ(ErrorBox(*RunScript("IfEqual, x, 1,\n")), "") << "a false condition ignores the rest";
}

TEST(FlowControl, DeeplyChainedConditionsOnAFullLineDoNotOverrun)
{
    std::string line;
    while (line.size() < 16370) line += "IfEqual,,,";
    line += "Exit, 4";
    auto session = RunScript(line);
    ASSERT_LE(line.size(), 16384u);
    EXPECT_EQ(ErrorBox(*session), "");
    EXPECT_EQ(session->interpreter.flow.exitCode, 4) << "1637 nested conditions all held";
}

}  // namespace
}  // namespace pivral::test
