/*
 * Runs short scripts on the simulated desktop to check the string, comparison, arithmetic and
 * Random commands, then reads the variables they leave. Most tests use ExpectResults, which builds
 * one script per Case and compares out. The Random tests choose a seed so that the generator's
 * next output is known. The last test reads a small archive through ScriptArchive with the
 * session's generator and checks that Random continues from the state that read leaves.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "archive/archive_writer.h"
#include "archive/script_archive.h"
#include "support/sim_fixture.h"

namespace pivral::test {
namespace {

struct Case {
    const char* value;    // of the variable v before the command ("" leaves v unset)
    const char* command;  // stores into the variable out
    const char* expected;
};

// Runs each command on a fresh desktop and compares the variable out.
void ExpectResults(const std::vector<Case>& cases, const char* prefix = "")
{
    for (const Case& c : cases) {
        // out is preset to untouched so that a command storing nothing shows. The prefix runs
        // first, and v is set only when its value is nonempty.
        SimSession session(std::string(prefix) + "SetEnv, out, untouched\n" +
                           (*c.value ? std::string("SetEnv, v, ") + c.value + "\n" : "") + c.command + "\n");
        session.Run();
        EXPECT_EQ(ErrorBox(session), "") << c.command;
        EXPECT_EQ(Var(session, "out"), c.expected) << c.value << " | " << c.command;
    }
}

TEST(StringCommands, CuttingCommandsClampTheirCounts)
{
    // StringMid counts from 1, treats a start of 0 or below as 1, and gives nothing for a start
    // past the end. Negative counts give empty text when cutting and leave the text whole when
    // trimming. In the script, a\,b stores a,b, which has length 3.
    ExpectResults({
        {"abcdef", "StringLeft, out, v, 2", "ab"},
        {"abcdef", "StringLeft, out, v, 99", "abcdef"},
        {"abcdef", "StringLeft, out, v, -1", ""},
        {"abcdef", "StringRight, out, v, 2", "ef"},
        {"abcdef", "StringRight, out, v, 99", "abcdef"},
        {"abcdef", "StringRight, out, v, -3", ""},
        {"abcdef", "StringMid, out, v, 2, 3", "bcd"},
        {"abcdef", "StringMid, out, v, 0, 2", "ab"},
        {"abcdef", "StringMid, out, v, -5, 2", "ab"},
        {"abcdef", "StringMid, out, v, 7, 2", ""},
        {"abcdef", "StringMid, out, v, 5, 99", "ef"},
        {"abcdef", "StringMid, out, v, 2, -1", ""},
        {"abcdef", "StringTrimLeft, out, v, 2", "cdef"},
        {"abcdef", "StringTrimLeft, out, v, 6", ""},
        {"abcdef", "StringTrimLeft, out, v, -2", "abcdef"},
        {"abcdef", "StringTrimRight, out, v, 2", "abcd"},
        {"abcdef", "StringTrimRight, out, v, 60", ""},
        {"abcdef", "StringTrimRight, out, v, -2", "abcdef"},
        {"abcdef", "StringTrimRight, out, v, -2147483648", "abcdef"},
        {"", "StringLen, out, v", "0"},
        {"a\\,b", "StringLen, out, v", "3"},
        {"x", "StringLen, out, v, w", "0"},  // the input variable is the rest of the line
    });
}

TEST(StringCommands, ReplaceAndGetPosFindTheFirstOccurrence)
{
    // Only the first match is replaced, and matching ignores case by default. An empty search text
    // matches at position 0, so StringReplace inserts before abc. A miss leaves out untouched.
    ExpectResults({
        {"aXbXc", "StringReplace, out, v, X, --", "a--bXc"},
        {"aXbXc", "StringReplace, out, v, x, --", "a--bXc"},  // case sense off: the text around keeps its case
        {"aXbXc", "StringReplace, out, v, Q, --", "aXbXc"},
        {"abc", "StringReplace, out, v, , >", ">abc"},
        {"abc", "StringReplace, out, v, b, 1,2", "a1,2c"},
        {"abc", "StringGetPos, out, v, b", "1"},
        {"abc", "StringGetPos, out, v, ", "0"},
        {"abc", "StringGetPos, out, v, z", "untouched"},
        {"ABC", "StringGetPos, out, v, c", "2"},
    });
    // With StringCaseSense, On, the lower-case x and c no longer match.
    ExpectResults({{"aXbXc", "StringReplace, out, v, x, --", "aXbXc"}, {"ABC", "StringGetPos, out, v, c", "untouched"}},
                  "StringCaseSense, On\n");
}

TEST(StringCommands, ReplaceCutsTheResultAtTheTextLimit)
{
    // Replacing the one a in a followed by 9000 b's with 9000 r's would give 18000 characters. The
    // result is cut to 16384, so index 8999 holds the last r and index 9000 the first b.
    SimSession session("StringReplace, out, v, a, " + std::string(9000, 'r') + "\n");
    session.platform.SetEnvironmentVariable("v", "a" + std::string(9000, 'b'));
    session.Run();
    std::string out;
    ASSERT_TRUE(session.platform.GetEnvironmentVariable("out", out));
    EXPECT_EQ(out.size(), 16384u);
    EXPECT_EQ(out.substr(8999, 2), "rb");
}

TEST(StringCommands, ErrorLevelReportsWhetherTheTextWasFound)
{
    // ErrorLevel is 0 when the command's condition holds and 1 when it fails, so IfNotInString
    // gives 1 for the found B, which matches b because case sense is off.
    const std::pair<const char*, const char*> cases[] = {
        {"StringReplace, out, v, b, x", "0"}, {"StringReplace, out, v, z, x", "1"},
        {"StringGetPos, out, v, c", "0"},     {"StringGetPos, out, v, z", "1"},
        {"IfInString, v, z, Sleep, 1", "1"},  {"IfInString, v, B, Sleep, 1", "0"},
        {"IfNotInString, v, B, Sleep, 1", "1"}, {"IfNotInString, v, z, Sleep, 1", "0"},
    };
    for (const auto& [command, level] : cases) {
        auto session = RunScript(std::string("SetEnv, ErrorLevel, 0\nSetEnv, v, abc\n") + command + "\n");
        // ERRORLEVEL in capitals finds the variable set as ErrorLevel.
        EXPECT_EQ(Var(*session, "ERRORLEVEL"), level) << command;
    }
}

TEST(StringCommands, IfInStringSetsErrorLevelBeforeTheGuardedCommandRuns)
{
    // The IfEqual inside IfInString already sees ErrorLevel 0, so Exit, 5 runs.
    auto session = RunScript("SetEnv, ErrorLevel, 1\nSetEnv, v, abc\nIfInString, v, b, IfEqual, ErrorLevel, 0, Exit, 5\n");
    EXPECT_EQ(session->interpreter.flow.exitCode, 5);
    session = RunScript("SetEnv, v, abc\nIfNotInString, v, , Exit, 9\n");
    EXPECT_EQ(session->interpreter.flow.exitCode, 0) << "an empty text is always found";
}

TEST(StringCommands, ComparisonsAsTextAndAsNumbers)
{
    struct Compare {
        const char* value;
        const char* condition;
        bool holds;
    } cases[] = {
        {"ABC", "IfEqual, v, abc", true},
        {"ABC", "IfNotEqual, v, abc", false},
        {"10", "IfEqual, v, 010", false},
        {"\\ 12", "IfGreater, v, 9", true},
        {"abc", "IfLess, v, 1", true},
        {"10", "IfGreaterOrEqual, v, 010", true},
        {"10", "IfLessOrEqual, v, 010", true},
        {"-3", "IfGreater, v, -4", true},
        {"2147483648", "IfLess, v, 0", true},  // wraps to the most negative number
    };
    for (const Compare& c : cases) {
        // Exit, 1 is the guarded command, so an exit code of 1 means the condition held.
        auto session = RunScript(std::string("SetEnv, v, ") + c.value + "\n" + c.condition + ", Exit, 1\n");
        EXPECT_EQ(session->interpreter.flow.exitCode, c.holds ? 1 : 0) << c.value << " | " << c.condition;
    }
    EXPECT_EQ(RunScript("StringCaseSense, On\nSetEnv, v, ABC\nIfEqual, v, abc, Exit, 1\n")->interpreter.flow.exitCode, 0);
    // A value keeps a trailing blank (set from outside); parameters are trimmed.
    SimSession session("IfEqual, v, abc, Exit, 1\n");
    session.platform.SetEnvironmentVariable("v", "abc ");
    session.Run();
    EXPECT_EQ(session.interpreter.flow.exitCode, 0);
}

TEST(StringCommands, ArithmeticWrapsAndNeverTraps)
{
    // Values wrap at 32 bits, so 65536 * 65536 leaves 0. Division truncates toward zero, and
    // dividing by 0 leaves the value, storing 7x back as 7. An unset variable counts as 0.
    ExpectResults({
        {"2", "EnvAdd, v, 3\nSetEnv, out, %v%", "5"},
        {"", "EnvAdd, v, 4\nSetEnv, out, %v%", "4"},
        {"2147483647", "EnvAdd, v, 1\nSetEnv, out, %v%", "-2147483648"},
        {"-2147483648", "EnvSub, v, 1\nSetEnv, out, %v%", "2147483647"},
        {"65536", "EnvMult, v, 65536\nSetEnv, out, %v%", "0"},
        {"-7", "EnvDiv, v, 2\nSetEnv, out, %v%", "-3"},
        {"7x", "EnvDiv, v, 0\nSetEnv, out, %v%", "7"},
        {"-2147483648", "EnvDiv, v, -1\nSetEnv, out, %v%", "-2147483648"},
        {"12", "EnvSub, v, 2 apples\nSetEnv, out, %v%", "10"},
    });
}

TEST(StringCommands, RandomFollowsTheGeneratorWithoutClamping)
{
    // Results are not clamped: the top output 32767 gives 1024 for 1, 1000, and output 1234 gives
    // the low bound plus 1234 for -100000, 100000.
    struct Draw {
        int generatorOutput;
        const char* bounds;
        const char* expected;
    } cases[] = {
        {0, "1, 10", "1"},
        {3275, "1, 10", "1"},      // below the step (3276)
        {32760, "1, 10", "11"},    // ten steps and more give 11
        {32766, "5, 5", "5"},
        {32767, "5, 5", "6"},
        {32767, "1, 1000", "1024"},
        {0, "10, 1", "10"},
        {32767, "10, 1", "2"},     // bounds the wrong way round count down
        {1234, "-100000, 100000", "-98766"},
    };
    for (const Draw& d : cases) {
        SimSession session(std::string("Random, out, ") + d.bounds + "\n");
        // Find a seed whose next output is the wanted one.
        std::uint32_t seed = 0;
        // Tries seeds from 0 upward, seeding a fresh PseudoRandom each time, until its first
        // output is the wanted one.
        for (;; ++seed) {
            PseudoRandom probe;
            probe.Seed(seed);
            if (probe.Next() == d.generatorOutput) break;
        }
        session.random.Seed(seed);
        session.Run();
        EXPECT_EQ(Var(session, "out"), d.expected) << d.generatorOutput << " | " << d.bounds;
    }
}

TEST(StringCommands, RandomContinuesFromTheStateAnArchiveReadLeaves)
{
    const std::string path = ::testing::TempDir() + "random_after_archive.bin";
    std::remove(path.c_str());
    {
        ArchiveWriter writer;
        ASSERT_EQ(writer.Begin(path.c_str(), "Pivral test"), ArchiveOk);
        const std::string content = "abcabcabc";
        ASSERT_EQ(writer.AddEntry("entry", "entry.txt", reinterpret_cast<const std::uint8_t*>(content.data()),
                                  static_cast<std::uint32_t>(content.size()), EntryPacking::Smallest),
                  ArchiveOk);
        ASSERT_EQ(writer.Finish(), ArchiveOk);
    }
    SimSession session("Random, first, 0, 32767\nRandom, second, 0, 32767\n");
    session.random.Seed(12345);
    {
        // The archive is given session.random. The last check shows that the read moves that
        // generator away from a plain seed of 12345.
        ScriptArchive archive(session.random);
        ExtractedContent content;
        ASSERT_EQ(archive.Open(path.c_str()), ArchiveOk);
        ASSERT_EQ(archive.ExtractToMemory("entry", &content), ArchiveOk);
        archive.Close();
    }
    // The copy is taken after the read and before Run, so replaying it predicts both draws.
    PseudoRandom expected = session.random;  // the state the reader left
    PseudoRandom unread;
    unread.Seed(12345);
    session.Run();
    const int first = expected.Next();
    EXPECT_EQ(Var(session, "first"), std::to_string(first));
    EXPECT_EQ(Var(session, "second"), std::to_string(expected.Next()));
    EXPECT_NE(first, unread.Next()) << "the read reseeded the generator";
    std::remove(path.c_str());
}

}  // namespace
}  // namespace pivral::test
