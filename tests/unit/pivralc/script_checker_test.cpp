/*
 * Runs CheckScript on small scripts and compares its diagnostics, in order, with the line,
 * severity and message phrase that each case expects. Table-driven tests pass every CheckCase
 * through ExpectFindings, and the other tests read ScriptCheck directly for its install list,
 * counts and message text. The cases cover line numbering, labels and jumps, text built from
 * %variable% references, values the checker warns about, and the flow of Repeat, Gosub and Return.
 * The last test reads two example scripts from the source tree and requires that neither yields
 * any finding.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "script_checker.h"

namespace pivralc {
namespace {

// A finding reduced to what a case pins down: where, how bad, and a phrase
// of the message.
struct Expected {
    // Line number as the checker counts it, which need not match the line's position in the text.
    int line;
    Severity severity;
    // Only a substring is matched, so a case pins the part of the message it cares about and
    // ignores the rest.
    std::string phrase;
};

// One table row; the name appears in every failure message so the failing row can be found.
struct CheckCase {
    const char* name;
    std::string script;
    std::vector<Expected> findings;  // in line order; empty: the script is clean
};

// Formats all findings for failure output; "(nothing)" keeps that output from being blank when the
// checker found nothing.
std::string Describe(const std::vector<Diagnostic>& found)
{
    std::string text;
    for (const Diagnostic& d : found)
        text += FormatDiagnostic("s", d) + "\n";
    return text.empty() ? "(nothing)" : text;
}

// The count is compared first, because indexing the findings pairwise only makes sense when both
// lists have the same length.
void ExpectFindings(const CheckCase& c)
{
    const ScriptCheck check = CheckScript(c.script);
    // A fatal assertion here returns only from ExpectFindings, so a table loop still goes on to
    // the next case.
    ASSERT_EQ(check.diagnostics.size(), c.findings.size()) << c.name << "\n" << Describe(check.diagnostics);
    for (std::size_t i = 0; i < c.findings.size(); ++i) {
        const Diagnostic& got = check.diagnostics[i];
        EXPECT_EQ(got.lineNumber, c.findings[i].line) << c.name << ": " << got.message;
        EXPECT_EQ(got.severity, c.findings[i].severity) << c.name << ": " << got.message;
        // find rather than equality, so message wording around the phrase may change without
        // breaking cases.
        EXPECT_NE(got.message.find(c.findings[i].phrase), std::string::npos)
            << c.name << ": '" << got.message << "' lacks '" << c.findings[i].phrase << "'";
    }
}

// Short aliases keep each expected finding on one line of the tables.
constexpr Severity E = Severity::Error;
constexpr Severity W = Severity::Warning;

// Each row isolates one rule of line parsing, labels or parameter counts, and states the exact
// line each finding must name.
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
        {"count zero ignores the rest", "Gosub, s\nExit\ns:\nReturn, 1, 2, 3", {}},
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
    // Cases are checked in table order and independently; each one calls CheckScript afresh.
    for (const CheckCase& c : cases) ExpectFindings(c);
}

// Where a %reference% may supply text only when the line runs, the checker must stay quiet, but
// not about commas or other parameters that are literal.
TEST(ScriptChecker, LeavesTextBuiltFromVariablesUnjudged)
{
    // For example, "MsgBox, %a%" still fails: the value cannot add the two commas that three
    // parameters need.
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

// Line numbers must keep counting after a cut line, so later findings still point at the right
// line.
TEST(ScriptChecker, CutsLinesOver16384CharactersAsTheRunnerDoes)
{
    // The first 16384 characters are one line (an unknown command), the rest
    // the next line (a good command), then the next numbers follow on.
    const std::string longLine = std::string(16384, 'A') + "Sleep, 1";
    const ScriptCheck check = CheckScript("Sleep, 1\n" + longLine + "\nBogus");
    ASSERT_EQ(check.diagnostics.size(), 2u) << Describe(check.diagnostics);
    EXPECT_EQ(check.diagnostics[0].lineNumber, 2);
    EXPECT_NE(check.diagnostics[0].message.find("unknown command 'AAAA"), std::string::npos);
    // The unknown name is 16384 characters long, so a message under 200 characters proves the name
    // was shortened.
    EXPECT_LT(check.diagnostics[0].message.size(), 200u) << "a long name is cut in the message";
    EXPECT_EQ(check.diagnostics[1].lineNumber, 4);
    EXPECT_NE(check.diagnostics[1].message.find("'Bogus'"), std::string::npos);
}

// Installs are collected from plain lines, from lines behind an If and from adlib lines, with
// escapes in the name resolved.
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
    // The only diagnostic is the empty name; the escaped names and the adlib form are accepted.
    ASSERT_EQ(check.diagnostics.size(), 1u) << Describe(check.diagnostics);
    EXPECT_EQ(check.diagnostics[0].lineNumber, 3);
    EXPECT_NE(check.diagnostics[0].message.find("names no file"), std::string::npos);
}

// Script text goes into messages, so control bytes in it must not reach a terminal as they are.
TEST(ScriptChecker, EscapesControlCharactersInMessages)
{
    // The bad command name contains an ESC byte followed by text.
    const ScriptCheck check = CheckScript(std::string("Bad\x1b[2Jname, 1"));
    ASSERT_EQ(check.diagnostics.size(), 1u);
    EXPECT_EQ(check.diagnostics[0].message.find('\x1b'), std::string::npos);
    // The ESC byte appears as the four characters \x1B, and the rest of the name stays readable.
    EXPECT_NE(check.diagnostics[0].message.find("Bad\\x1B[2Jname"), std::string::npos);
}

// One script with several faults; all are reported, in line order, including two on the same line.
TEST(ScriptChecker, ReportsEachMistakeOfAScriptThatFailsWhenItRuns)
{
    ExpectFindings({"loop, return and key name",
                    "Repeat, 3\nSleep, 1\nReturn\nSend, {ENTR}",
                    {{1, W, "no 'EndRepeat' follows this 'Repeat'"},
                     {3, E, "'Return' is reached from the start of the script with no 'Gosub'"},
                     {4, W, "unknown key name 'ENTR' in 'Send': it types only 'E' (did you mean {ENTER}?)"},
                     {4, W, "this line never runs"}}});
}

// Each behaviour with scripts that must stay silent beside those that must not.
TEST(ScriptChecker, JudgesValuesOnlyWhereTheRunnerWouldMisreadThem)
{
    // Each group sets scripts the checker must accept beside ones it must warn about; for example,
    // "Sleep, 1.5" is read as 1 and "EnvAdd, x, 1, 2" takes '1, 2' as one number.
    const std::vector<CheckCase> cases = {
        {"known keys, counts, one-character names and braces typed as text",
         "Send, abc{Enter}{TAB 3}{a}{+}{!}{{}{}}{ALTDOWN}x{ALTUP}{ASC 0169}, more", {}},
        {"unknown key name", "Send, x{ENTR 2}y{Foo}", {{1, W, "'ENTR'"}, {1, W, "'Foo' in 'Send': it types only 'F'"}}},
        {"unknown key far from every name gets no guess", "Send, {Xylophone}", {{1, W, "types only 'X'"}}},
        {"unclosed brace", "Send, a{b", {{1, W, "'{' is never closed"}}},
        {"send built from variables is read at run time", "Send, %keys%{ENTR\nSend, {%k%}", {}},
        {"title match modes", "SetTitleMatchMode, 1\nSetTitleMatchMode,  2 \nSetTitleMatchMode, %m%", {}},
        {"other title match modes",
         "SetTitleMatchMode, 3\nSetTitleMatchMode, fast",
         {{1, W, "knows the modes 1 and 2 only; with '3'"}, {2, W, "with 'fast'"}}},
        {"numbers as the runner reads them",
         "Sleep, -5\nSleep, +5\nExit\nstart:\nMouseMove, 10, 20\nWinMove, t, , 10, 20, default, default\n"
         "EnvAdd, x, %y%\nStringMid, o, i, 2, 3\nRandom, r, 1, 6\nRepeat, 0\nEndRepeat\nExit, 3",
         {}},
        {"text where a number is read",
         "Sleep, 1.5\nSleep, one\nLeftClick, 10, y\nRandom, r, 1, ten\nEnvAdd, x, 1, 2",
         {{1, W, "'1.5' is not a whole number: 'Sleep' reads it as 1"},
          {2, W, "'one' is not a whole number: 'Sleep' reads it as 0 (parameter 1)"},
          {3, W, "'y' is not a whole number: 'LeftClick' reads it as 0 (parameter 2)"},
          {4, W, "'ten'"},
          {5, W, "'1, 2'"}}},
        {"did you mean", "Sleeep, 1\nWinWiat, x\nFrobnicate, 1",
         {{1, E, "unknown command 'Sleeep' (did you mean 'SLEEP'?)"},
          {2, E, "(did you mean 'WinWait'?)"},
          {3, E, "unknown command 'Frobnicate'"}}},
    };
    for (const CheckCase& c : cases) ExpectFindings(c);
    // A name far from every known command gets no suggestion at all, not merely a different one.
    EXPECT_EQ(CheckScript("Frobnicate, 1").diagnostics[0].message.find("did you mean"), std::string::npos);
}

// Flow is followed only through literal jumps; conditions, variable-built commands and jump
// targets computed at run time stop the analysis without a finding.
TEST(ScriptChecker, FollowsOnlyTheFlowThatCanBeSeenWithoutValues)
{
    const std::vector<CheckCase> cases = {
        {"nested loops and a loop with two ends",
         "Repeat, 2\nRepeat, 3\nEndRepeat\nIfEqual, x, 1, Goto, other\nEndRepeat\nExit\nother:\nEndRepeat", {}},
        {"loop end before any loop", "EndRepeat\nRepeat, 2\nEndRepeat",
         {{1, W, "no 'Repeat' comes before this 'EndRepeat'"}}},
        {"loop after the last end", "Repeat, 2\nEndRepeat\nRepeat, 2\nSleep, 1", {{3, W, "no 'EndRepeat' follows"}}},
        {"subroutines after exit", "Gosub, s\nExit\ns:\nReturn", {}},
        {"subroutine entered by falling through", "Gosub, s\ns:\nSleep, 1\nReturn",
         {{4, E, "'Return' is reached from the start of the script"}}},
        {"guarded return may not run", "IfEqual, x, 1, Return\nExit", {}},
        {"return after a jump is not followed", "Goto, go\ngo:\nReturn", {}},
        {"a command named at run time ends what can be seen", "%cmd%, 1\nReturn", {}},
        {"adlib lines may jump away first", "Sleep, 1\nReturn\n[ADLIB]\nT, , Goto, x",
         {{2, W, "'Return' is reached"}, {4, E, "label 'x'"}}},
        {"line after exit", "Exit\nSleep, 1\nIfEqual, x, 1, Exit\nSleep, 2",
         {{2, W, "this line never runs"}}},
        {"label after exit", "Exit\nlater:\nSleep, 1\nReturn", {}},
        {"exit after the jump of an endless loop", "again:\nSleep, 1\nGoto, again\nExit", {}},
    };
    for (const CheckCase& c : cases) ExpectFindings(c);
}

// PIVRAL_SOURCE_DIR must be defined when this file is compiled; the example files are read from
// below it.
TEST(ScriptChecker, ExampleScriptsStaySilent)
{
    for (const char* name : {"demo.pvl", "sim/adlib.pvl"}) {
        std::ifstream in(std::string(PIVRAL_SOURCE_DIR) + "/examples/" + name, std::ios::binary);
        ASSERT_TRUE(in.good()) << name;
        const std::string script((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        const ScriptCheck check = CheckScript(script);
        // The sum makes a single warning fail the test as surely as an error.
        EXPECT_EQ(check.errorCount + check.warningCount, 0) << name << "\n" << Describe(check.diagnostics);
    }
}

}  // namespace
}  // namespace pivralc
