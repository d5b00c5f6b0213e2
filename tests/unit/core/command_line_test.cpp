/*
 * Checks how ArgumentList splits a command line into arguments by blanks and quotes, caps each
 * argument's length and the number of arguments, and hands them out one at a time through
 * NextArgument. PublishArguments is then checked for turning a parsed list into numbered
 * environment variables on the simulated platform. OsTypeName and OsVersionName are checked for
 * mapping version numbers to family names. Each test parses into a fresh list, so no argument
 * state crosses tests.
 */
#include "core/command_line.h"

#include "platform/sim/sim_platform.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace pivral {
namespace {

// Calls NextArgument on a freshly parsed list until it returns false, so the vector shows both the
// split and the order in which arguments are handed out.
std::vector<std::string> Parse(const std::string& commandLine)
{
    ArgumentList list;
    list.ParseCommandLine(commandLine);
    std::vector<std::string> out;
    std::string value;
    while (list.NextArgument(value))
        out.push_back(value);
    return out;
}

struct SplitCase {
    const char* commandLine;
    std::vector<std::string> arguments;
};

TEST(ArgumentList, SplitsQuotesAndBlanksAsTheRunnerDocuments)
{
    // Blank-only input yields no arguments at all rather than one empty argument. A tab is not a
    // separator, as the a\tb case keeps it inside one argument.
    const SplitCase cases[] = {
        {"", {}},
        {"   ", {}},
        {"  one   \"two three\"  ", {"one", "two three"}},
        // The second quote comes while quoting is on, right after a quote:
        // it is copied and switches quoting off.
        {"a\"\"b", {"a\"b"}},
        // A quoted blank does not change the last character seen.
        {"\" \"", {" \""}},
        {"\"\"", {"\""}},
        // The pair comes while quoting is on: the first closes, the second opens.
        {"\"a\"\"b\"", {"ab"}},
        {"\"x y", {"x y"}},
        {"a\tb", {"a\tb"}},
        // A lone quote leaves an empty token, which is never stored.
        {"a \"", {"a"}},
        {"a  \"\"\"\"  b", {"a", "\"\"", "b"}},
    };
    // The brackets around the streamed command line make leading and trailing blanks visible when
    // a case fails.
    for (const SplitCase& c : cases)
        EXPECT_EQ(Parse(c.commandLine), c.arguments) << "command line [" << c.commandLine << "]";
}

TEST(ArgumentList, ArgumentOfMoreThan1024CharactersEndsTheParsing)
{
    // 1030 characters is six over the limit. The first 1024 are expected as the second argument,
    // and the rest of the line, including third, is dropped.
    const std::string longArgument(1030, 'x');
    const auto arguments = Parse("first " + longArgument + " third");
    ASSERT_EQ(arguments.size(), 2u);
    EXPECT_EQ(arguments[0], "first");
    EXPECT_EQ(arguments[1], std::string(1024, 'x'));

    // Exactly 1024 characters followed by a blank also stops: the limit is
    // checked before each character is read.
    EXPECT_EQ(Parse(std::string(1024, 'y') + " next").size(), 1u);
    // With 1023 characters the limit is not reached before the blank, so parsing goes on and next
    // becomes a second argument.
    EXPECT_EQ(Parse(std::string(1023, 'y') + " next").size(), 2u);
}

TEST(ArgumentList, KeepsTheFirst256ArgumentsAndIgnoresTheRest)
{
    std::string commandLine;
    // Builds "1 2 ... 300 " with a trailing blank. Only 1 through 256 are expected, so the other
    // 44 arguments are dropped without any error.
    for (int i = 1; i <= 300; ++i)
        commandLine += std::to_string(i) + " ";
    const auto arguments = Parse(commandLine);
    ASSERT_EQ(arguments.size(), 256u);
    EXPECT_EQ(arguments.front(), "1");
    EXPECT_EQ(arguments.back(), "256");
}

TEST(ArgumentList, NextArgumentEmptiesTheOutputWhenExhausted)
{
    ArgumentList list;
    list.ParseCommandLine("only");
    // Seeding stale proves that the false return also empties the output instead of leaving the
    // last value in place.
    std::string value = "stale";
    EXPECT_TRUE(list.NextArgument(value));
    EXPECT_EQ(value, "only");
    EXPECT_FALSE(list.NextArgument(value));
    EXPECT_EQ(value, "");
}

TEST(ArgumentList, ClearForgetsArgumentsAndParsingAgainStartsOver)
{
    ArgumentList list;
    list.ParseCommandLine("a b c");
    std::string value;
    list.NextArgument(value);
    // Clearing in the middle of iteration must leave Count at zero and no argument to read. The
    // later parse yielding d first shows that the read position starts over too.
    list.ClearArguments();
    EXPECT_EQ(list.Count(), 0);
    EXPECT_FALSE(list.NextArgument(value));

    list.ParseCommandLine("d");
    ASSERT_TRUE(list.NextArgument(value));
    EXPECT_EQ(value, "d");
}

std::string Variable(Platform& platform, const char* name)
{
    std::string value;
    // Returns <unset> for a missing variable, so an unset variable and one set to empty text
    // compare differently.
    return platform.GetEnvironmentVariable(name, value) ? value : "<unset>";
}

TEST(PublishArguments, SetsNumberedVariablesAndLeavesHigherInheritedOnesAlone)
{
    SimPlatform platform;
    // The inherited 3 must survive: with two arguments only 1, 2 and the count in 0 are written,
    // and higher numbers are not cleared.
    platform.SetEnvironmentVariable("3", "inherited");
    ArgumentList list;
    list.ParseCommandLine("alpha \"b c\"");
    PublishArguments(list, platform);
    EXPECT_EQ(Variable(platform, "1"), "alpha");
    EXPECT_EQ(Variable(platform, "2"), "b c");
    EXPECT_EQ(Variable(platform, "0"), "2");
    EXPECT_EQ(Variable(platform, "3"), "inherited");
}

TEST(PublishArguments, NoArgumentsSetsOnlyTheCount)
{
    SimPlatform platform;
    ArgumentList list;
    list.ParseCommandLine("   ");
    PublishArguments(list, platform);
    EXPECT_EQ(Variable(platform, "0"), "0");
    EXPECT_EQ(Variable(platform, "1"), "<unset>");
}

TEST(OsVersionName, NamesEveryVersionFamily)
{
    struct Case {
        OsVersionNumbers version;
        const char* type;
        const char* name;
    };
    // NT 5.1 and 5.2 both name WIN_XP and 5.0 names WIN_2000. Every other NT version listed,
    // including 3.51 and 6.x, falls to WIN_NT4. The non-NT family is told apart by minor 0, 10 and
    // 90.
    const Case cases[] = {
        {{true, 5, 1}, "WIN32_NT", "WIN_XP"},
        {{true, 5, 2}, "WIN32_NT", "WIN_XP"},
        {{true, 5, 0}, "WIN32_NT", "WIN_2000"},
        {{true, 4, 0}, "WIN32_NT", "WIN_NT4"},
        {{true, 6, 0}, "WIN32_NT", "WIN_NT4"},
        {{true, 6, 1}, "WIN32_NT", "WIN_NT4"},
        {{true, 3, 51}, "WIN32_NT", "WIN_NT4"},
        {{false, 4, 0}, "WIN32_WINDOWS", "WIN_95"},
        {{false, 4, 10}, "WIN32_WINDOWS", "WIN_98"},
        {{false, 4, 90}, "WIN32_WINDOWS", "WIN_ME"},
    };
    for (const Case& c : cases) {
        EXPECT_STREQ(OsTypeName(c.version), c.type);
        EXPECT_STREQ(OsVersionName(c.version), c.name)
            << c.version.isNT << " " << c.version.major << "." << c.version.minor;
    }
}

}  // namespace
}  // namespace pivral
