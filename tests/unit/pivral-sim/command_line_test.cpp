// pivral-sim's command line: options, their values, where SCRIPT and its
// arguments begin, and the errors a wrong command line gets.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "command_line.h"

namespace {

using pivralsim::Mode;
using pivralsim::ParseCommandLine;
using pivralsim::ParsedCommandLine;
using Args = std::vector<std::string>;

// A script path alone fills every startup value. The full path keeps only the base name, so the
// directory is dropped and only the last extension is replaced: "dir/backup.v2.pvl" becomes
// C:\Scripts\backup.v2.exe. The OS is NT 5.1, until is -1 and tracing is off.
TEST(SimCommandLine, ScriptAloneGetsTheSimulatedDefaults)
{
    const ParsedCommandLine parsed = ParseCommandLine({"dir/backup.v2.pvl"});
    ASSERT_TRUE(parsed.ok) << parsed.error;
    const pivralsim::Options& options = parsed.options;
    EXPECT_EQ(options.mode, Mode::Run);
    EXPECT_EQ(options.script, "dir/backup.v2.pvl");
    EXPECT_TRUE(options.arguments.empty());
    EXPECT_EQ(options.startup.scriptFullPath, "C:\\Scripts\\backup.v2.exe");
    EXPECT_EQ(options.startup.workingDir, "C:\\");
    EXPECT_TRUE(options.startup.os.isNT);
    EXPECT_EQ(options.startup.os.major, 5u);
    EXPECT_EQ(options.startup.os.minor, 1u);
    EXPECT_EQ(options.until, -1);
    EXPECT_FALSE(options.trace);
}

// Each option that takes a value consumes the next argument whatever it looks like, so --answer
// accepts an empty string and "-5". Repeated --answer values are kept in order. WIN_98 is a non-NT
// OS with minor 10.
TEST(SimCommandLine, EveryOptionIsReadBeforeTheScript)
{
    const ParsedCommandLine parsed = ParseCommandLine(
        {"--trace", "--desktop", "d.desktop", "--answer", "YES", "--answer", "", "--answer", "-5", "--script-path",
         "D:\\x.exe", "--working-dir", "D:\\work", "--os", "WIN_98", "--until", "5000", "s.pvl"});
    ASSERT_TRUE(parsed.ok) << parsed.error;
    const pivralsim::Options& options = parsed.options;
    EXPECT_TRUE(options.trace);
    EXPECT_EQ(options.desktop, "d.desktop");
    EXPECT_EQ(options.answers, (Args{"YES", "", "-5"}));
    EXPECT_EQ(options.startup.scriptFullPath, "D:\\x.exe");
    EXPECT_EQ(options.startup.workingDir, "D:\\work");
    EXPECT_FALSE(options.startup.os.isNT);
    EXPECT_EQ(options.startup.os.minor, 10u);
    EXPECT_EQ(options.until, 5000);
    EXPECT_EQ(options.script, "s.pvl");
}

// The first argument that is not an option ends option parsing. Every later argument, even
// "--help" and "--", is passed to the script unchanged.
TEST(SimCommandLine, EverythingAfterTheScriptGoesToTheScript)
{
    const ParsedCommandLine parsed = ParseCommandLine({"s.pvl", "--help", "-h", "--", "two words"});
    ASSERT_TRUE(parsed.ok) << parsed.error;
    EXPECT_EQ(parsed.options.mode, Mode::Run);
    EXPECT_EQ(parsed.options.arguments, (Args{"--help", "-h", "--", "two words"}));

    // "--" lets a script's name begin with a dash; "-" alone is a file name.
    const ParsedCommandLine dashed = ParseCommandLine({"--trace", "--", "-odd.pvl", "--trace"});
    ASSERT_TRUE(dashed.ok) << dashed.error;
    EXPECT_EQ(dashed.options.script, "-odd.pvl");
    EXPECT_EQ(dashed.options.arguments, Args{"--trace"});
    EXPECT_EQ(ParseCommandLine({"-"}).options.script, "-");
}

// Help and version are chosen as soon as they are met. A later unknown option is then not
// reported, and a missing script is not an error.
TEST(SimCommandLine, HelpAndVersionWinOverEverythingBeforeTheScript)
{
    const struct {
        Args arguments;
        Mode mode;
    } cases[] = {
        {{"--help"}, Mode::Help},
        {{"-h"}, Mode::Help},
        {{"--version"}, Mode::Version},
        {{"--trace", "-h", "s.pvl"}, Mode::Help},
        {{"--version", "--frobnicate"}, Mode::Version},
    };
    for (const auto& c : cases) {
        const ParsedCommandLine parsed = ParseCommandLine(c.arguments);
        EXPECT_TRUE(parsed.ok) << c.arguments[0] << ": " << parsed.error;
        EXPECT_EQ(parsed.options.mode, c.mode) << c.arguments[0];
    }
    // rfind with position 0 can only match at the start, so this is a test that the text begins
    // with the prefix.
    EXPECT_EQ(pivralsim::VersionText().rfind("pivral-sim ", 0), 0u);
}

// Messages are checked as prefixes, so text may follow. A missing option value at the end of the
// line is reported ahead of the missing script.
TEST(SimCommandLine, WrongCommandLinesSayWhatIsWrong)
{
    const struct {
        Args arguments;
        const char* error;
    } cases[] = {
        {{}, "missing script file"},
        {{"--trace"}, "missing script file"},
        {{"--trace", "--"}, "missing script file"},
        {{"--frobnicate", "s.pvl"}, "unknown option '--frobnicate'"},
        {{"-x", "s.pvl"}, "unknown option '-x'"},
        {{"--desktop"}, "--desktop needs a file name"},
        {{"--answer"}, "--answer needs a text"},
        {{"--until"}, "--until needs a number of milliseconds"},
        {{"--until", "soon", "s.pvl"}, "--until takes a number of milliseconds, not 'soon'"},
        {{"--until", "-5", "s.pvl"}, "--until takes a number of milliseconds, not '-5'"},
        {{"--until", "1234567890123456", "s.pvl"}, "--until takes a number of milliseconds"},
        {{"--os", "WIN_7", "s.pvl"}, "unknown --os 'WIN_7'"},
    };
    for (const auto& c : cases) {
        const ParsedCommandLine parsed = ParseCommandLine(c.arguments);
        EXPECT_FALSE(parsed.ok) << c.error;
        EXPECT_EQ(parsed.error.rfind(c.error, 0), 0u) << "wanted: " << c.error << "\ngot: " << parsed.error;
    }
}

}  // namespace
