// --unattended and --trace: taken when building or running, refused elsewhere.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "command_line.h"

namespace pivralc {
namespace {

// Only ParseCommandLine is called here; nothing is built or run, so the test checks only the
// parsed fields.
TEST(ReportOptions, AreTakenWhenBuildingOrRunning)
{
    // Without --run the mode is Pack, options may stand before or after the script, and the
    // backslash in the trace path is kept as written.
    const ParsedCommandLine built = ParseCommandLine({"--unattended", "s.pvl", "--trace", "logs\\t.txt"});
    ASSERT_TRUE(built.ok) << built.error;
    EXPECT_EQ(built.options.mode, Mode::Pack);
    EXPECT_TRUE(built.options.runOptions.unattended);
    EXPECT_EQ(built.options.runOptions.tracePath, "logs\\t.txt");

    // Options before the script belong to pivralc; a later --unattended becomes an argument of the
    // script.
    const ParsedCommandLine run = ParseCommandLine({"--trace", "t.txt", "--run", "s.pvl", "--unattended"});
    ASSERT_TRUE(run.ok) << run.error;
    EXPECT_FALSE(run.options.runOptions.unattended) << "after the script: the script's argument";
    EXPECT_EQ(run.options.runArguments, std::vector<std::string>{"--unattended"});

    // Each must fail: --trace with no path or an empty one, or either option beside --check or
    // --list.
    for (const std::vector<std::string>& mistake : std::vector<std::vector<std::string>>{
             {"s.pvl", "--trace"}, {"s.pvl", "--trace", ""}, {"--check", "--unattended", "s.pvl"},
             {"--list", "--trace", "t.txt", "s.exe"}}) {
        EXPECT_FALSE(ParseCommandLine(mistake).ok) << mistake.size() << " words";
    }
}

}  // namespace
}  // namespace pivralc
