#include <gtest/gtest.h>

#include "base/messages.h"
#include "support/sim_fixture.h"

namespace pivral::test {
namespace {

const std::string kUnknown = "Unknown command.";
const std::string kCount = "The number of parameters is incorrect.";

std::string ErrorMessage(const std::string& script)
{
    auto session = RunScript(script);
    const std::optional<ScriptError>& error = session->interpreter.error;
    return error ? session->platform.LoadString(error->messageId) : std::string();
}

struct DispatchCase {
    const char* script;
    const std::string& error;  // "" when the line runs
};

TEST(Dispatcher, FindsCommandsAndChecksTheirParameters)
{
    const std::string none;
    const DispatchCase cases[] = {
        {"  sLeEp   , 1", none},             // name ignores case and blanks
        {"Sleep 1", kUnknown},                 // a blank is not a comma
        {", Sleep, 1", kUnknown},              // empty name
        {"Label:, more, fields", none},        // a first field ending in ':' is a label
        {"Sleep,", kCount},                    // count 1 needs a non-empty parameter
        {"Sleep,   \t", kCount},
        {"Sleep", kCount},
        {"SetEnv, name,", none},               // the last parameter may be empty
        {"SetEnv, name", kCount},
        {"SetEnv, name\\, value", kCount},     // an escaped comma does not count
        {"Break,", kCount},
        {"Exit, 0, anything, at, all", none},
        {"Return, extra", std::string("Stack underflow error (Return with no matching Gosub, or, EndRepeat with no matching Repeat).")},
        {"Quit\nExit, 4", none},
    };
    for (const DispatchCase& c : cases) {
        EXPECT_EQ(ErrorMessage(c.script), c.error) << c.script;
    }
}

// A line is resolved once and then run from what was learnt: each run must
// still see what its references hold at that run.
TEST(Dispatcher, ALineRunAgainSeesItsReferencesAnew)
{
    // The command name comes from a variable that changes between runs.
    auto session = RunScript(
        "SetEnv, cmd, EnvAdd\nSetEnv, n, 10\n"
        "Repeat, 2\n%cmd%, n, 3\nSetEnv, cmd, EnvMult\nEndRepeat\n");
    EXPECT_EQ(Var(*session, "n"), "39");
    EXPECT_FALSE(session->interpreter.error);

    // The same line passes its parameter count, then fails it once the reference is empty.
    EXPECT_EQ(ErrorMessage("SetEnv, d, 1\nRepeat, 2\nSleep, %d%\nSetEnv, d,\nEndRepeat\n"), kCount);

    // Names built around a reference: "If%op%" and a name that ends in one.
    session = RunScript(
        "SetEnv, op, Less\nSetEnv, n, 0\nRepeat, 3\n"
        "If%op%, n, 2, EnvAdd, hits, 1\nSetEnv, op, Greater\nEnvAdd, n, 1\nEndRepeat\n");
    EXPECT_EQ(Var(*session, "hits"), "1");  // n 0 is less than 2; n 1 and 2 are not greater than 2
    EXPECT_EQ(ErrorMessage("SetEnv, x, ep\nRepeat, 2\nSle%x%, 1\nSetEnv, x, ip\nEndRepeat\n"), kUnknown);
}

TEST(Dispatcher, AGuardedCommandRunsOnlyWhenItsConditionsHoldOnEveryRun)
{
    // Nested If-commands on one line without references, run four times.
    auto session = RunScript(
        "SetEnv, n, 0\nRepeat, 4\n"
        "IfLess, n, 3, IfGreater, n, 0, EnvAdd, hits, 1\n"
        "IfEqual, n, 2, Goto, skip\nEnvAdd, seen, 1\nskip:\n"
        "EnvAdd, n, 1\nEndRepeat\n");
    EXPECT_EQ(Var(*session, "hits"), "2");  // n 1 and 2
    EXPECT_EQ(Var(*session, "seen"), "3");  // all but n 2
    EXPECT_FALSE(session->interpreter.error);

    // A guarded command's errors come on the run that reaches it.
    EXPECT_EQ(ErrorMessage("SetEnv, n, 0\nRepeat, 2\nIfEqual, n, 1, Nonsense, x\nEnvAdd, n, 1\nEndRepeat\n"),
              kUnknown);
    EXPECT_EQ(ErrorMessage("SetEnv, n, 0\nRepeat, 2\nIfEqual, n, 1, SetEnv, x\nEnvAdd, n, 1\nEndRepeat\n"), kCount);
}

TEST(Dispatcher, AFixedLineRunAgainReadsTheSameParametersAndJumpsToTheSameLabel)
{
    // The outer and the guarded command of one line each keep their own
    // parameters and jump; the variables they name are read on every run.
    auto session = RunScript(
        "SetEnv, n, 0\nRepeat, 4\n"
        "IfLess, n, 2, Gosub, low\nIfGreaterOrEqual, n, 2, Gosub, high\n"
        "EnvAdd, n, 1\nEndRepeat\nExit\n"
        "low:\nEnvAdd, lows, 5\nReturn\nhigh:\nStringLeft, last, n, 1\nReturn\n");
    EXPECT_FALSE(session->interpreter.error);
    EXPECT_EQ(Var(*session, "lows"), "10");  // n 0 and 1
    EXPECT_EQ(Var(*session, "last"), "3");

    // A jump to a missing label fails on the run that reaches it.
    session = RunScript("SetEnv, n, 0\nRepeat, 3\nIfEqual, n, 2, Goto, nowhere\nEnvAdd, n, 1\nEndRepeat\n");
    ASSERT_TRUE(session->interpreter.error);
    EXPECT_EQ(session->interpreter.error->messageId, PIVRAL_MSG_LABEL_NOT_FOUND);
    EXPECT_EQ(Var(*session, "n"), "2");
}

TEST(Dispatcher, InlineSwitchesAndNumbersReadLeniently)
{
    auto session = RunScript(
        "Break, oN\nAdlibOff\nDetectHiddenText, On\nStringCaseSense, ON\nSetTitleMatchMode, 2x\n"
        "SetWinDelay, -3\nSetKeyDelay, 7\nSetStoreCapslockMode, yes\nHidePivralDebug, 1\n");
    const Interpreter& in = session->interpreter;
    EXPECT_TRUE(in.settings.breakEnabled);
    EXPECT_FALSE(in.adlib.enabled);
    EXPECT_TRUE(in.search.detectHiddenText);
    EXPECT_TRUE(in.settings.stringCaseSense);
    EXPECT_EQ(in.search.matchMode, 2);
    EXPECT_EQ(in.settings.winDelay, -3);
    EXPECT_EQ(session->keySender.keyDelay, 7);
    EXPECT_FALSE(session->keySender.storeCapslockMode);
    EXPECT_FALSE(in.settings.hideDebug);
    EXPECT_FALSE(RunScript("Break, Off")->interpreter.settings.breakEnabled);
}

TEST(Dispatcher, SetBatchLinesClampsItsValue)
{
    const std::pair<const char*, int> cases[] = {
        {"0", 1}, {"-5", 1}, {"abc", 1}, {"32767", 32767}, {"32768", 32767}, {"99999999999", 32767}, {"250", 250},
    };
    for (const auto& [value, expected] : cases) {
        EXPECT_EQ(RunScript(std::string("SetBatchLines, ") + value)->interpreter.settings.batchLines, expected) << value;
    }
}

TEST(Dispatcher, WinGetActiveTitleStoresTheForegroundTitleEvenOnTheClipboard)
{
    SimSession session("WinGetActiveTitle, t\nWinGetActiveTitle, clipboard\n");
    session.platform.SetForeground(session.platform.AddWindow("Invoice - Editor"));
    session.Run();
    EXPECT_EQ(Var(session, "t"), "Invoice - Editor");
    EXPECT_EQ(Var(session, "clipboard"), "Invoice - Editor");
    auto none = RunScript("SetEnv, t, old\nWinGetActiveTitle, t\n");
    EXPECT_EQ(Var(*none, "t"), "");
}

TEST(Dispatcher, MinimizeAllPostsToTheTaskbarAndWaits)
{
    SimSession session("WinMinimizeAll\nWinMinimizeAllUndo\nx:\n");
    const WindowHandle taskbar = session.platform.AddWindow("", "Shell_TrayWnd");
    std::vector<std::int64_t> times;
    session.interpreter.traceLine = [&](int, const std::string&) { times.push_back(session.platform.Now()); };
    session.Run();
    ASSERT_EQ(session.platform.PostedMessages().size(), 2u);
    EXPECT_EQ(session.platform.PostedMessages()[0].window, taskbar);
    EXPECT_EQ(session.platform.PostedMessages()[0].message, 0x111u);
    EXPECT_EQ(session.platform.PostedMessages()[0].wParam, 419u);
    EXPECT_EQ(session.platform.PostedMessages()[1].wParam, 416u);
    EXPECT_EQ(times, (std::vector<std::int64_t>{10, 530, 1050}));
}

TEST(Dispatcher, HidePivralWinHidesTheWindowAndTrayIcon)
{
    SimSession session("HidePivralWin, On\nSleep, 100\nHidePivralWin, Off\n");
    session.RunUntil(50);
    EXPECT_FALSE(session.platform.TrayIconShown());
    EXPECT_TRUE(session.interpreter.settings.hideMainWindow);
    session.Run();
    EXPECT_TRUE(session.platform.TrayIconShown());
    EXPECT_FALSE(session.interpreter.settings.hideMainWindow);
}

TEST(Dispatcher, SplashTextOnShowsTheTextCentredWithItsTitle)
{
    SimSession session("SplashTextOn, 300, 100, Please wait, Copying a, b and c\nSleep, 50\nSplashTextOff\n");
    session.RunUntil(40);
    const SimWindow* splash = session.platform.Window(session.platform.SplashWindow());
    EXPECT_TRUE(splash->visible);
    EXPECT_EQ(splash->title, "Please wait");
    EXPECT_EQ(session.interpreter.display.splashText, "Copying a, b and c");
    EXPECT_EQ(splash->x, (1024 - 300) / 2);
    EXPECT_EQ(splash->y, (768 - 100) / 2);
    EXPECT_EQ(splash->width, 300);
    session.Run();
    EXPECT_FALSE(splash->visible);
}

}  // namespace
}  // namespace pivral::test
