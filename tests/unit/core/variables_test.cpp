/*
 * Unit tests for reading parameters and expanding variables in the interpreter. ReadParameter is
 * driven directly, with a character position that it advances on each call. The Variables fixture
 * holds one empty SimSession and sends ExpandVariables and variable reads through its interpreter.
 * The simulated platform supplies the clock, the environment and the clipboard. Each test changes
 * state through SetVariable, the platform or the interpreter settings before it reads, so the
 * order of steps inside a test matters.
 */
#include <gtest/gtest.h>

#include "core/variables.h"
#include "support/sim_fixture.h"

namespace pivral::test {
namespace {

struct ParamCase {
    const char* line;
    char separator;
    const char* expected;
    bool missingSeparator;
};

// The escapes are resolved before the trimming: a leading "\t" becomes a tab and is then trimmed
// away, while a trailing "\n" becomes a newline that survives because it is escaped text. With
// separator '\0' the line is never split.
TEST(ReadParameter, ResolvesEscapesTrimsAndReportsAMissingSeparator)
{
    const ParamCase cases[] = {
        {"  a b ,c", ',', "a b", false},
        {"a\\,b,c", ',', "a,b", false},       // an escaped comma does not split
        {"\\ta\\n,", ',', "a\n", false},      // the escaped tab is trimmed away afterwards
        {"x\\\\y", '\0', "x\\y", false},       // two backslashes give one
        {"end\\", '\0', "end", false},          // a lone backslash at the end is dropped
        {"\\q\\%", '\0', "q%", false},          // any other escaped character stands for itself
        {"no comma", ',', "no comma", true},
        {"", ',', "", true},
        {"a,b,c", '\0', "a,b,c", false},        // without a separator: the rest of the line
    };
    for (const ParamCase& c : cases) {
        std::string out;
        std::size_t position = 0;
        // ReadParameter returns true when it stopped at the separator, and also when the separator
        // is '\0' and it took the rest of the line. An empty line with ',' returns false.
        EXPECT_EQ(ReadParameter(c.separator, c.line, out, position), !c.missingSeparator) << c.line;
        EXPECT_EQ(out, c.expected) << c.line;
    }
}

TEST(ReadParameter, LeavesThePositionPastTheSeparator)
{
    std::string out;
    std::size_t position = 0;
    // In "ab,cd" the first call reads "ab" and stops at index 3, one past the comma at index 2.
    // The second call finds no comma, takes "cd" and leaves position at 5, the line length. A
    // third call then returns false and empties out.
    ReadParameter(',', "ab,cd", out, position);
    EXPECT_EQ(position, 3u);
    ReadParameter(',', "ab,cd", out, position);
    EXPECT_EQ(out, "cd");
    EXPECT_EQ(position, 5u);
    EXPECT_FALSE(ReadParameter(',', "ab,cd", out, position)) << "past the end every further call is empty";
    EXPECT_EQ(out, "");
}

class Variables : public ::testing::Test {
protected:
    SimSession session{""};
    // The line is taken by value, so a failing expansion can be checked by comparing the returned
    // copy with its input.
    std::string Expand(std::string line, bool expectSuccess = true)
    {
        EXPECT_EQ(ExpandVariables(session.interpreter, line), expectSuccess) << line;
        return line;
    }
    std::string Get(const std::string& name) { return Var(session, name); }
};

TEST_F(Variables, ExpansionEscapesTheValueSoItStaysOneLiteralParameter)
{
    SetVariable(session.interpreter, "x", "a,b%c\\d");
    // Each comma, percent sign and backslash of "a,b%c\d" comes back with a backslash in front. A
    // later ReadParameter on the expanded line then yields the value whole instead of splitting it
    // at its comma.
    EXPECT_EQ(Expand("SetEnv, y, %x%"), "SetEnv, y, a\\,b\\%c\\\\d");
    EXPECT_EQ(Expand("[%X%]"), "[a\\,b\\%c\\\\d]") << "names ignore letter case";
    // "%%" is an empty name and "%unset%" an unknown one, and both expand to nothing.
    EXPECT_EQ(Expand("a%%b"), "ab");
    EXPECT_EQ(Expand("%unset%!"), "!");
    EXPECT_EQ(Expand("100\\%"), "100\\%") << "an escaped percent sign stays text";
    // Two backslashes are one escaped backslash, so the percent sign after them still opens a
    // reference.
    EXPECT_EQ(Expand("\\\\%x%"), "\\\\a\\,b\\%c\\\\d") << "two backslashes do not escape the reference";
}

TEST_F(Variables, UnclosedPercentSignFailsAndLeavesTheLineUnchanged)
{
    // A percent sign with no closing partner fails the whole expansion. In "%a% %b" the complete
    // "%a%" before it is not applied either.
    EXPECT_EQ(Expand("Sleep, 50%", false), "Sleep, 50%");
    EXPECT_EQ(Expand("%a% %b", false), "%a% %b");
}

TEST_F(Variables, NameWithBlanksIsLookedUpWithThem)
{
    SetVariable(session.interpreter, " spaced ", "yes");
    // Blanks inside the percent signs belong to the name. "%spaced%" finds nothing, while "%
    // spaced %" finds the value stored under " spaced ".
    EXPECT_EQ(Expand("%spaced%|% spaced %"), "|yes");
}

TEST_F(Variables, ExpansionIsCutAtTheLineLimit)
{
    // The 10000 commas expand to two characters each, 20001 characters with the "x", which is over
    // the 16384 limit. The cut line is "x", then 8191 escaped commas, then one lone backslash: 1 +
    // 16382 + 1 = 16384.
    SetVariable(session.interpreter, "big", std::string(10000, ','));
    const std::string line = Expand("x%big%");
    EXPECT_EQ(line.size(), 16384u);
    EXPECT_EQ(line.back(), '\\') << "a value character that needed an escape is left out after its backslash";
}

TEST_F(Variables, ClockNamesReadTheLocalTimeInTheirFormats)
{
    // A_WDAY counts Sunday as 1, so Monday is 2 and Saturday is 7. A_YDAY starts at 1 on 1
    // January, so 30 December 2023 is day 364 and 29 February 2024 is day 60 (31 + 29). A_YDAY is
    // not zero-padded, unlike the two-digit fields.
    session.platform.SetStartTime(1704067200 + 5 * 60 + 7);  // Monday 2024-01-01 00:05:07
    EXPECT_EQ(Get("A_SEC"), "07");
    EXPECT_EQ(Get("a_min"), "05");
    EXPECT_EQ(Get("A_HOUR"), "00");
    EXPECT_EQ(Get("A_MDAY"), "01");
    EXPECT_EQ(Get("A_MON"), "01");
    EXPECT_EQ(Get("A_YEAR"), "2024");
    EXPECT_EQ(Get("A_WDAY"), "2");
    EXPECT_EQ(Get("A_YDAY"), "1");
    session.platform.SetStartTime(1704067200 - 86400 * 2);  // Saturday 2023-12-30
    EXPECT_EQ(Get("A_WDAY"), "7");
    EXPECT_EQ(Get("A_YDAY"), "364");
    session.platform.SetStartTime(1709164800);  // 2024-02-29, a leap day
    EXPECT_EQ(Get("A_YDAY"), "60");
}

TEST_F(Variables, SpecialNamesWinOverTheEnvironment)
{
    // A_NUMBATCHLINES is answered from settings.batchLines before the environment is consulted.
    // The environment's 99 is ignored, and the default setting reads 1.
    session.platform.SetEnvironmentVariable("A_NUMBATCHLINES", "99");
    EXPECT_EQ(Get("A_NUMBATCHLINES"), "1");
    session.interpreter.settings.batchLines = 500;
    EXPECT_EQ(Get("a_numbatchlines"), "500");
}

TEST_F(Variables, ClipboardReadsBackWhatWasStoredAndReportsOverflow)
{
    // Clipboard is a special name, matched in any letter case and read from the platform
    // clipboard. A failed read yields a fixed overflow text rather than an error.
    EXPECT_EQ(Get("clipboard"), "") << "no text on the clipboard";
    SetVariable(session.interpreter, "Clipboard", "copied");
    EXPECT_EQ(Get("CLIPBOARD"), "copied");
    std::string unused;
    EXPECT_FALSE(session.platform.GetEnvironmentVariable("clipboard", unused)) << "not an environment variable";
    session.platform.clipboardFails = true;
    EXPECT_EQ(Get("clipboard"), "Pivral Clipboard overflow");
}

TEST_F(Variables, ValuesLongerThanTheBufferAreCut)
{
    // A read holds at most 16383 characters: a value of exactly that length comes back whole, and
    // a longer one is cut to that length.
    SetVariable(session.interpreter, "v", std::string(16383, 'x'));
    EXPECT_EQ(Get("v").size(), 16383u) << "read whole";
    SetVariable(session.interpreter, "v", std::string(40000, 'x'));
    EXPECT_EQ(Get("v").size(), 16383u) << "cut, never empty or overrun";
}

TEST_F(Variables, ErrorLevelHoldsTheWholeNumber)
{
    // The values cover negatives and the ends of the signed and unsigned 32-bit ranges. Each must
    // read back as exactly its std::to_string text.
    for (std::int64_t value : {std::int64_t{-5}, std::int64_t{0}, std::int64_t{2147483647}, std::int64_t{-2147483648}, std::int64_t{4294967295}}) {
        SetErrorLevel(session.interpreter, value);
        EXPECT_EQ(Get("ERRORLEVEL"), std::to_string(value));
    }
}

}  // namespace
}  // namespace pivral::test
