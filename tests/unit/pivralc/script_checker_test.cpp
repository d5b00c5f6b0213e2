#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "script_checker.h"

namespace pivralc {
namespace {

// A finding reduced to what a case pins down: where, how bad, and a phrase
// of the message.
struct Expected {
    int line;
    Severity severity;
    std::string phrase;
};

struct CheckCase {
    const char* name;
    std::string script;
    std::vector<Expected> findings;  // in line order; empty: the script is clean
};

std::string Describe(const std::vector<Diagnostic>& found)
{
    std::string text;
    for (const Diagnostic& d : found)
        text += FormatDiagnostic("s", d) + "\n";
    return text.empty() ? "(nothing)" : text;
}

void ExpectFindings(const CheckCase& c)
{
    const ScriptCheck check = CheckScript(c.script);
    ASSERT_EQ(check.diagnostics.size(), c.findings.size()) << c.name << "\n" << Describe(check.diagnostics);
    for (std::size_t i = 0; i < c.findings.size(); ++i) {
        const Diagnostic& got = check.diagnostics[i];
        EXPECT_EQ(got.lineNumber, c.findings[i].line) << c.name << ": " << got.message;
        EXPECT_EQ(got.severity, c.findings[i].severity) << c.name << ": " << got.message;
        EXPECT_NE(got.message.find(c.findings[i].phrase), std::string::npos)
            << c.name << ": '" << got.message << "' lacks '" << c.findings[i].phrase << "'";
    }
}

constexpr Severity E = Severity::Error;
constexpr Severity W = Severity::Warning;

TEST(ScriptChecker, FindsEachFaultOnTheLineTheRunnerWouldName)
{
    const std::vector<CheckCase> cases = {
        {"clean script", "Sleep, 10\nstart:\nSetEnv, x, a,b\nIfEqual, x, 1, Goto, start\nExit", {}},
        {"unknown command", "Sleep, 1\nSleeep, 1", {{2, E, "unknown command 'Sleeep'"}}},
        {"name and parameter without a comma", "Sleep 100", {{1, E, "a comma must follow"}}},
        {"line starting with a comma", ", Sleep", {{1, E, "no command name"}}},
        {"command names ignore case and blanks", "  sLeEp   ,  5\nwinwait, x", {}},
        {"label with more fields does nothing", "here:, whatever", {}},
        // GOTO takes the rest of the line, commas included, as the label name.
        {"goto label is the rest of the line", "a:\nGoto, a, b", {{2, E, "label 'a, b'"}}},
        // Count 1 demands a non-empty parameter; the comma alone is not enough.
        {"count one, empty parameter", "Sleep,   \nSleep", {{1, E, "'Sleep' needs a parameter"}, {2, E, "needs a parameter"}}},
        // Count n demands n - 1 commas; the last parameter may be empty.
        {"count three", "MsgBox, a, b\nMsgBox, a, b,", {{1, E, "at least 3 parameters"}}},
        {"escaped comma is not a separator", "SetEnv, a\\, b", {{1, E, "'SetEnv' needs at least 2"}}},
        {"count zero ignores the rest", "Exit\nReturn, 1, 2, 3", {}},
        {"unclosed percent sign", "SetEnv, x, 50%", {{1, E, "unclosed percent sign"}}},
        {"escaped percent sign is text", "SetEnv, x, 50\\%\nSetEnv, y, \\\\%x%", {}},
        {"goto to a missing label", "Goto, nowhere", {{1, E, "'Goto' names label 'nowhere', which does not exist"}}},
        {"gosub finds labels ignoring case", "Gosub, Sub\nExit\nSUB:\nReturn", {}},
        {"label must be the whole line", "Goto, a\na: Sleep, 1", {{1, E, "does not exist"}, {2, E, "unknown command 'a: Sleep'"}}},
        // Blank lines do not advance the number, comments and blank-only lines do.
        {"numbers after blank lines and comments",
         "Sleep, 1\n\n\n; comment\n   \t\nFoo\r\n\r\nBar",
         {{4, E, "unknown command 'Foo'"}, {5, E, "unknown command 'Bar'"}}},
        {"if-guarded goto to a missing label", "IfEqual, x, 1, Goto, missing", {{1, E, "which does not exist"}}},
        {"if with one condition parameter", "IfExist, c:\\x, Goto, gone\nIfMsgBox, Yes, Goto, gone",
         {{1, E, "'gone'"}, {2, E, "'gone'"}}},
        {"window if with two condition parameters", "IfWinExist, Title, Text, Frob", {{1, E, "unknown command 'Frob'"}}},
        {"chained ifs reach the last command", "IfEqual, a, 1, IfNotEqual, b, 2, Sleep,", {{1, E, "'Sleep' needs a parameter"}}},
        {"if guarding nothing", "IfEqual, x, 1,", {{1, E, "'IfEqual' guards no command"}}},
        {"if without its condition", "IfEqual, x", {{1, E, "2 condition parameters"}}},
        {"jump to a label after the adlib marker",
         "Gosub, late\n[ADLIB]\nlate:",
         {{1, E, "stands after the [ADLIB] marker (line 3)"}, {3, E, "adlib line needs a window title"}}},
        {"adlib lines are checked as title, text, command",
         "Exit\n[adlib] anything\nNotepad, , Send, x\nNotepad, , Sendd, x\nNotepad, Send",
         {{4, E, "unknown command 'Sendd'"}, {5, E, "adlib line needs"}}},
        {"duplicate label", "a:\nGoto, A\nA:", {{3, W, "jumps go to the first one, on line 1"}}},
    };
    for (const CheckCase& c : cases) ExpectFindings(c);
}

TEST(ScriptChecker, LeavesTextBuiltFromVariablesUnjudged)
{
    const std::vector<CheckCase> cases = {
        {"label built from a variable", "Goto, %target%\nGosub, part%n%", {}},
        {"command name built from a variable", "%cmd%, x\nSle%e%p", {}},
        // A lone parameter made of a reference may hold text when the line runs.
        {"count-one parameter from a variable", "Sleep, %delay%", {}},
        // Values never add commas, so missing commas stay missing.
        {"reference cannot supply commas", "MsgBox, %a%", {{1, E, "at least 3 parameters"}}},
        {"reference in a later parameter leaves the label checked", "IfEqual, x, %y%, Goto, nowhere",
         {{1, E, "'nowhere'"}}},
        {"file install from a variable", "FileInstall, %src%, c:\\out.txt", {{1, W, "%variable% reference"}}},
    };
    for (const CheckCase& c : cases) ExpectFindings(c);
}

TEST(ScriptChecker, CutsLinesOver16384CharactersAsTheRunnerDoes)
{
    // The first 16384 characters are one line (an unknown command), the rest
    // the next line (a good command), then the next numbers follow on.
    const std::string longLine = std::string(16384, 'A') + "Sleep, 1";
    const ScriptCheck check = CheckScript("Sleep, 1\n" + longLine + "\nBogus");
    ASSERT_EQ(check.diagnostics.size(), 2u) << Describe(check.diagnostics);
    EXPECT_EQ(check.diagnostics[0].lineNumber, 2);
    EXPECT_NE(check.diagnostics[0].message.find("unknown command 'AAAA"), std::string::npos);
    EXPECT_LT(check.diagnostics[0].message.size(), 200u) << "a long name is cut in the message";
    EXPECT_EQ(check.diagnostics[1].lineNumber, 4);
    EXPECT_NE(check.diagnostics[1].message.find("'Bogus'"), std::string::npos);
}

TEST(ScriptChecker, CollectsFileInstallNamesWithEscapesResolved)
{
    const ScriptCheck check = CheckScript(
        "FileInstall, data\\\\readme.txt, c:\\\\x\n"
        "IfNotExist, c:\\\\y, FileInstall, 50\\%.txt, c:\\\\y, 1\n"
        "FileInstall, , c:\\\\z\n"
        "[ADLIB]\n"
        "Win, , FileInstall, a\\,b.txt, dest");
    ASSERT_EQ(check.installs.size(), 3u) << Describe(check.diagnostics);
    EXPECT_EQ(check.installs[0].entryName, "data\\readme.txt");
    EXPECT_EQ(check.installs[0].lineNumber, 1);
    EXPECT_EQ(check.installs[1].entryName, "50%.txt");
    EXPECT_EQ(check.installs[2].entryName, "a,b.txt");
    EXPECT_EQ(check.installs[2].lineNumber, 5);
    ASSERT_EQ(check.diagnostics.size(), 1u) << Describe(check.diagnostics);
    EXPECT_EQ(check.diagnostics[0].lineNumber, 3);
    EXPECT_NE(check.diagnostics[0].message.find("names no file"), std::string::npos);
}

TEST(ScriptChecker, EscapesControlCharactersInMessages)
{
    const ScriptCheck check = CheckScript(std::string("Bad\x1b[2Jname, 1"));
    ASSERT_EQ(check.diagnostics.size(), 1u);
    EXPECT_EQ(check.diagnostics[0].message.find('\x1b'), std::string::npos);
    EXPECT_NE(check.diagnostics[0].message.find("Bad\\x1B[2Jname"), std::string::npos);
}

}  // namespace
}  // namespace pivralc
