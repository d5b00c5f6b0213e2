// MSGBOX, IFMSGBOX and INPUTBOX on the simulated desktop, whose boxes are
// answered from a queue of scripted answers.
#include <gtest/gtest.h>

#include "support/sim_fixture.h"

namespace pivral::test {
namespace {

// Each answer is queued in the order the boxes will ask for it, then the script runs with the same
// Run(600000) limit every test here uses; the session is handed back so a test can inspect the
// interpreter and the recorded boxes after the run.
std::unique_ptr<SimSession> RunAnswered(const std::string& script, const std::vector<std::string>& answers)
{
    auto session = std::make_unique<SimSession>(script);
    for (const std::string& answer : answers) session->platform.QueueAnswer(answer);
    session->Run(600000);
    return session;
}

// Exit codes tell which IFMSGBOX lines ran: each adds its own bit.
const char kYesNoScript[] =
    "MsgBox, 4, Question, Go on?\n"
    "IfMsgBox, YES, EnvAdd, ran, 1\n"
    "IfMsgBox, %word%, EnvAdd, ran, 2\n"
    "Exit, %ran%\n";

// IFMSGBOX compares its word with the stored result without regard to letter case: for every
// spelling only the second IFMSGBOX line adds its bit, so the exit code is 2, while the stored
// result stays the uppercase button word "NO".
TEST(MsgBox, NoAnswerRunsTheNoBranchWhateverTheWordsLetterCase)
{
    for (const char* word : {"no", "No", "NO"}) {
        // The SetEnv line is put in front of the shared script so that %word% expands to the
        // spelling under test.
        auto session = std::make_unique<SimSession>(std::string("SetEnv, word, ") + word + "\n" + kYesNoScript);
        session->platform.QueueAnswer("No");
        session->Run(600000);
        EXPECT_EQ(session->interpreter.flow.exitCode, 2) << word;
        EXPECT_EQ(session->interpreter.dialogs.msgBoxResult, "NO");
    }
}

TEST(MsgBox, ResultsBecomeTheirButtonWords)
{
    // The answer, the flag that offers it, the word stored.
    const struct {
        const char* answer;
        int flag;
        const char* word;
    } cases[] = {
        {"OK", 0, "OK"},          {"CANCEL", 1, "CANCEL"}, {"ABORT", 2, "ABORT"},  {"RETRY", 2, "RETRY"},
        {"IGNORE", 2, "IGNORE"},  {"YES", 3, "YES"},       {"NO", 4, "NO"},        {"CANCEL", 6, "CANCEL"},
        // Try Again and Continue have no word; neither has a failed box (0).
        {"TRYAGAIN", 6, ""},      {"CONTINUE", 6, ""},     {"10", 6, ""},          {"0", 0, ""},
    };
    // Two boxes run per case: the first, answered OK, leaves "OK" behind, and the second box's
    // result must replace it, even when that result has no word and the stored word becomes empty.
    for (const auto& c : cases) {
        // A word left by an earlier box must not survive a wordless result.
        auto session = RunAnswered("MsgBox, 0, first, box\nMsgBox, " + std::to_string(c.flag) + ", t, x\n",
                                   {"OK", c.answer});
        EXPECT_EQ(session->interpreter.dialogs.msgBoxResult, c.word) << c.answer << " with flag " << c.flag;
    }
}

// An empty word is a real comparison, not a wildcard: it matches the empty result before any box
// and after Continue, but after OK the empty test fails, the OK test jumps to done, and the exit
// code is 5 rather than 3 or 4.
TEST(MsgBox, EmptyWordMatchesOnlyAnEmptyResult)
{
    // Before any box, after Continue (empty), after OK.
    auto before = RunScript("IfMsgBox, , Exit, 3\nExit, 4\n");
    EXPECT_EQ(before->interpreter.flow.exitCode, 3);
    auto afterContinue = RunAnswered("MsgBox, 6, t, x\nIfMsgBox, , Exit, 3\nExit, 4\n", {"CONTINUE"});
    EXPECT_EQ(afterContinue->interpreter.flow.exitCode, 3);
    auto afterOk = RunAnswered("MsgBox, 0, t, x\nIfMsgBox, , Exit, 3\nIfMsgBox, OK, Goto, done\nExit, 4\ndone:\nExit, 5\n",
                               {"OK"});
    EXPECT_EQ(afterOk->interpreter.flow.exitCode, 5);
}

// The flag text is read as decimal and ORed with 0x10000: "4" gives 0x10004, 4132 (0x1024) gives
// 0x11024, " 65540 " is trimmed and already holds 0x10000 so it stays 0x10004, "-1" has every bit
// set and stays 0xFFFFFFFF, and "0x40" reads only its leading "0".
TEST(MsgBox, FlagsPassThroughWithSetForegroundAdded)
{
    // Flag text, style the box gets.
    const std::pair<const char*, unsigned> cases[] = {
        {"0", 0x10000},     {"4", 0x10004},          {"0x40", 0x10000} /* decimal only: "0" */,
        {"4132", 0x11024},  {" 65540 ", 0x10004},    {"-1", 0xFFFFFFFF},
    };
    for (const auto& [flag, style] : cases) {
        // Every case is answered with "1", a numeric result, so the recorded style is the only
        // thing that differs between cases.
        auto session = RunAnswered(std::string("MsgBox, ") + flag + ", t, x\n", {"1"});
        ASSERT_EQ(session->platform.MessageBoxes().size(), 1u) << flag;
        EXPECT_EQ(session->platform.MessageBoxes()[0].style, style) << flag;
    }
}

// In the script text "A\\, B" becomes A\, B, an escaped comma, so the second title keeps its
// comma, while in the first line the title stops at the first plain comma and the text gets all
// the rest, commas included; each box is owned by the main window.
TEST(MsgBox, TitleEndsAtTheFirstUnescapedCommaAndTheTextKeepsTheRest)
{
    auto session = RunAnswered("MsgBox, 0, Dear, John, hello, world\nMsgBox, 0, A\\, B, x\n", {"OK", "OK"});
    const auto& boxes = session->platform.MessageBoxes();
    ASSERT_EQ(boxes.size(), 2u);
    EXPECT_EQ(boxes[0].title, "Dear");
    EXPECT_EQ(boxes[0].text, "John, hello, world");
    EXPECT_EQ(boxes[0].owner, session->platform.MainWindow());
    EXPECT_EQ(boxes[1].title, "A, B");
}

// The answer is stored verbatim, commas included; the second box names the clipboard as its
// variable, so its answer goes there and is also kept as the last input box result.
TEST(InputBox, StoresTheAnswerInTheVariableOrOnTheClipboard)
{
    auto session = RunAnswered("InputBox, answer, Name, Your name?\nInputBox, Clipboard, T, P\n",
                               {"hello, world", "copied"});
    EXPECT_EQ(Var(*session, "answer"), "hello, world");
    EXPECT_EQ(Var(*session, "clipboard"), "copied");
    EXPECT_EQ(session->interpreter.dialogs.inputBoxResult, "copied");
    const auto& boxes = session->platform.InputBoxes();
    ASSERT_EQ(boxes.size(), 2u);
    EXPECT_EQ(boxes[0].title, "Name");
    EXPECT_EQ(boxes[0].prompt, "Your name?");
    EXPECT_EQ(boxes[0].owner, session->platform.MainWindow());
}

// Only the word hide, trimmed and in any letter case, hides the text: "hidden", "1", an empty
// fourth parameter and no fourth parameter at all each show it.
TEST(InputBox, FourthParameterHideHidesTheTextAndAnythingElseShowsIt)
{
    // The first box always hides, so each case shows the flag is set anew.
    const std::pair<const char*, bool> cases[] = {
        {", hide", true}, {", HIDE", true}, {",  Hide ", true}, {", hidden", false},
        {", ", false},    {"", false},      {", 1", false},
    };
    for (const auto& [fourth, hidden] : cases) {
        // Each session's first box always asks to hide, so a case that expects a shown text proves
        // the hidden flag is set again for every box and not carried over.
        auto session = RunAnswered(std::string("InputBox, a, T, P, hide\nInputBox, b, T, P") + fourth + "\n",
                                   {"x", "y"});
        ASSERT_EQ(session->platform.InputBoxes().size(), 2u) << fourth;
        EXPECT_EQ(session->platform.InputBoxes()[1].hidden, hidden) << "'" << fourth << "'";
    }
}

// The escaped comma keeps "First, second" together as the prompt, so "third" becomes the fourth
// parameter, which is not hide and so leaves the text shown.
TEST(InputBox, PromptEndsAtAnUnescapedComma)
{
    auto session = RunAnswered("InputBox, a, T, First\\, second, third\n", {"x"});
    ASSERT_EQ(session->platform.InputBoxes().size(), 1u);
    EXPECT_EQ(session->platform.InputBoxes()[0].prompt, "First, second");
    EXPECT_FALSE(session->platform.InputBoxes()[0].hidden);
}

// RunUntil stops after the first tick has answered the first box, so the failure flag only affects
// the second box, which is recorded but never shown, and its variable receives the answer the
// first box left.
TEST(InputBox, BoxThatCannotBeCreatedLeavesThePreviousAnswer)
{
    auto session = std::make_unique<SimSession>("InputBox, a, T, P\nInputBox, b, T, P\n");
    session->platform.QueueAnswer("first");
    session->RunUntil(kFirstTickDelay);  // the first tick answers the first box
    session->platform.inputBoxFails = true;
    session->Run(600000);
    EXPECT_EQ(Var(*session, "b"), "first");
    ASSERT_EQ(session->platform.InputBoxes().size(), 2u);
    EXPECT_FALSE(session->platform.InputBoxes()[1].shown);

    // When no box has ever been answered, a failed box writes an empty text into the variable,
    // overwriting the old value.
    auto never = std::make_unique<SimSession>("SetEnv, c, old\nInputBox, c, T, P\n");
    never->platform.inputBoxFails = true;
    never->Run(600000);
    EXPECT_EQ(Var(*never, "c"), "") << "before any answer the variable receives an empty text";
}

// A hidden main window is shown while the box is up, so the box has a visible owner, then
// minimized and hidden again; only the show calls aimed at the main window are compared.
TEST(Dialogs, HiddenMainWindowIsShownForTheBoxThenMinimizedAndHidden)
{
    for (const char* line : {"MsgBox, 0, t, x", "InputBox, a, t, p"}) {
        auto session = RunAnswered(std::string(line) + "\n", {"OK"});
        SimPlatform& platform = session->platform;
        const WindowHandle main = platform.MainWindow();
        // A line produces either a message box or an input box, so whichever list is not empty
        // holds the owner's visibility as it was while the box was shown.
        const bool visibleDuringBox = platform.MessageBoxes().empty() ? platform.InputBoxes().at(0).ownerVisible
                                                                      : platform.MessageBoxes().at(0).ownerVisible;
        EXPECT_TRUE(visibleDuringBox) << line;
        std::vector<int> commands;
        for (const SimShowCall& call : platform.ShowCalls()) {
            if (call.window == main) commands.push_back(call.command);
        }
        EXPECT_EQ(commands, (std::vector<int>{show::kShow, show::kMinimize, show::kHide})) << line;
        EXPECT_FALSE(platform.Window(main)->visible) << line;
    }
}

TEST(Dialogs, VisibleMainWindowIsLeftAlone)
{
    for (const char* line : {"MsgBox, 0, t, x", "InputBox, a, t, p"}) {
        auto session = std::make_unique<SimSession>(std::string(line) + "\n");
        session->platform.QueueAnswer("OK");
        // The window is shown before the calls are counted, so this test's own show call is part
        // of the baseline and any call the dialog made would raise the count.
        session->platform.ShowWindow(session->platform.MainWindow(), show::kShow);
        const std::size_t callsBefore = session->platform.ShowCalls().size();
        session->Run(600000);
        EXPECT_EQ(session->platform.ShowCalls().size(), callsBefore) << line;
        EXPECT_TRUE(session->platform.Window(session->platform.MainWindow())->visible) << line;
    }
}

// A box with no queued answer stops the run at that line: Run reports NoAnswer, the following
// SetEnv never runs and Exit, 3 is never reached, so the exit code stays 0.
TEST(Dialogs, UnansweredBoxEndsTheRunAtItsLine)
{
    // The script, the reason the run stops.
    const std::pair<const char*, const char*> cases[] = {
        {"MsgBox, 4, Ask, Really?", "no answer left for the message box 'Ask': Really?"},
        {"InputBox, v, Name, Who?", "no answer left for the input box 'Name': Who?"},
    };
    for (const auto& [line, reason] : cases) {
        SimSession session(std::string("SetBatchLines, 100\nSetEnv, x, 1\n") + line + "\nSetEnv, after, 1\nExit, 3\n");
        EXPECT_EQ(session.Run(600000), SimSession::Outcome::NoAnswer) << line;
        EXPECT_EQ(session.platform.NoAnswerReason(), reason);
        EXPECT_EQ(Var(session, "after"), "") << "a line after the unanswered box ran";
        EXPECT_EQ(session.interpreter.flow.exitCode, 0);
    }
}

// A queued answer is checked against the buttons the box's flag offers; flag 0 offers no No
// button, so the run stops and the reason names both the answer and the box.
TEST(Dialogs, AnswerThatIsNotAButtonOfTheBoxEndsTheRun)
{
    SimSession session("MsgBox, 0, Note, Done\nExit, 3\n");
    session.platform.QueueAnswer("NO");  // an OK box has no No button
    EXPECT_EQ(session.Run(600000), SimSession::Outcome::NoAnswer);
    EXPECT_EQ(session.platform.NoAnswerReason(), "the answer 'NO' is not a button of the message box 'Note': Done");
}

// A line with too few parameters gets the runner's own error box, which is produced without using
// any queued answer, so no no-answer reason is recorded.
TEST(Dialogs, RunnerErrorBoxNeedsNoAnswer)
{
    auto session = RunScript("MsgBox, 0, t\n");  // too few parameters
    EXPECT_EQ(ErrorBox(*session), "Line 1:\nMsgBox, 0, t\n\nError: The number of parameters is incorrect.");
    EXPECT_TRUE(session->platform.NoAnswerReason().empty());
}

}  // namespace
}  // namespace pivral::test
