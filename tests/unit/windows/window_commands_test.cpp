// Window waits, the commands that act on a found window, and the If-window
// commands, on the simulated desktop. Times are virtual milliseconds: the
// first tick comes at 10, a wait's first poll one tick (21 ms) later.
#include <gtest/gtest.h>

#include <functional>
#include <map>

#include "support/sim_fixture.h"
#include "windows/window_control.h"

namespace pivral::test {
namespace {

// Records when each script line starts.
struct LineTimes {
    // Installs the interpreter's trace hook and records each line's virtual start time the first
    // time it runs, so later runs of a line from loops or adlib keep the first time. The hook
    // holds this and the session by reference, so the object must stay in place and live as long
    // as the run.
    explicit LineTimes(SimSession& session)
    {
        session.interpreter.traceLine = [this, &session](int line, const std::string&) {
            if (times.count(line) == 0) times[line] = session.platform.Now();
        };
    }
    // Maps each line number to its first start time in virtual milliseconds.
    std::map<int, std::int64_t> times;
};

// --- The waits.

struct WaitCase {
    const char* name;
    const char* wait;
    // Prepares the desktop so that the condition starts to hold at 1000.
    std::function<void(SimPlatform&)> setUp;
};

TEST(WindowWaits, EachWaitEndsWhenItsConditionHoldsWithErrorLevelZeroAndTheWindowDelay)
{
    // Each case schedules one desktop event at 1000, so that the wait's condition first holds at
    // the poll at 1011.
    const WaitCase cases[] = {
        {"appears", "WinWait, Editor",
         [](SimPlatform& p) { p.Schedule({1000, SimDesktopEvent::Kind::Appear, p.AddWindow("Editor - doc"), ""}); }},
        {"becomes active", "WinWaitActive, Editor",
         [](SimPlatform& p) { p.Schedule({1000, SimDesktopEvent::Kind::Activate, p.AddWindow("Editor"), ""}); }},
        {"closes", "WinWaitClose, Editor",
         [](SimPlatform& p) { p.Schedule({1000, SimDesktopEvent::Kind::Close, p.AddWindow("Editor"), ""}); }},
        {"stops being active", "WinWaitNotActive, Editor",
         [](SimPlatform& p) {
             // Editor is active at the start, and Other takes the foreground at 1000.
             p.SetForeground(p.AddWindow("Editor"));
             p.Schedule({1000, SimDesktopEvent::Kind::Activate, p.AddWindow("Other"), ""});
         }},
        {"not-active wait for a window that appears inactive", "WINWAITNOTACTIVE, Editor",
         [](SimPlatform& p) {
             // Editor is missing until 1000, and the wait does not end while it is missing: it
             // ends only when Editor appears behind Other. The command's upper-case spelling also
             // shows that command names ignore case.
             p.SetForeground(p.AddWindow("Other"));
             p.Schedule({1000, SimDesktopEvent::Kind::Appear, p.AddWindow("Editor"), ""});
         }},
        {"text appears in a control", "WinWait, Editor, Ready",
         [](SimPlatform& p) {
             const WindowHandle editor = p.AddWindow("Editor");
             // The control starts hidden, so "Ready." cannot be read until it is shown at 1000.
             p.Schedule({1000, SimDesktopEvent::Kind::Show, p.AddControl(editor, "Ready.", "Static", false), ""});
         }},
    };
    for (const WaitCase& c : cases) {
        // ErrorLevel starts at 7, so the checks show that the wait has set it again.
        SimSession session(std::string("SetEnv, ErrorLevel, 7\n") + c.wait + "\nSetEnv, after, %ErrorLevel%\n");
        LineTimes lines(session);
        c.setUp(session.platform);
        session.RunUntil(1500);
        EXPECT_EQ(Var(session, "after"), "") << c.name;
        EXPECT_EQ(Var(session, "ErrorLevel"), "0") << c.name << ": set on every poll";
        session.Run();
        // Line 2 runs at 30, polls at 51, 71, ... 1011 sees the condition.
        EXPECT_EQ(lines.times[3], 1011 + 20 + 500) << c.name;
        EXPECT_EQ(Var(session, "after"), "0") << c.name;
    }
}

TEST(WindowWaits, WaitForAWindowThatAlreadyExistsEndsAtTheFirstPoll)
{
    const char* const waits[] = {"WinWait, Editor", "WinWaitClose, Missing", "WinWaitActive, Editor",
                                 "WinWaitNotActive, Editor, , 5"};
    for (const char* wait : waits) {
        SimSession session(std::string(wait) + "\nSetEnv, done, yes\n");
        LineTimes lines(session);
        const WindowHandle editor = session.platform.AddWindow("Editor");
        if (std::string(wait).find("NotActive") == std::string::npos) session.platform.SetForeground(editor);
        session.Run();
        EXPECT_EQ(lines.times[2], 31 + 20 + 500) << wait;
        EXPECT_FALSE(session.platform.TimerArmed(TimerId::WaitTimeout)) << wait;
    }
}

TEST(WindowWaits, WaitEndsWithErrorLevelOneAfterTimeoutWithoutTheWindowDelay)
{
    SimSession session("WinWait, Never, , 2\nSetEnv, after, %ErrorLevel%\n");
    LineTimes lines(session);
    session.Run();
    // The time-out fires at 2010; the poll at 2011 ends the wait.
    EXPECT_EQ(lines.times[2], 2011 + 20);
    EXPECT_EQ(Var(session, "after"), "1");
}

TEST(WindowWaits, TimeoutEndsTheWaitEvenWhenTheConditionHoldsAtThatPoll)
{
    SimSession session("WinWait, Late, , 1\nSetEnv, after, %ErrorLevel%\n");
    // Late appears at 1010, the same moment the one-second time-out fires. The poll at 1011 sees
    // both, and the time-out decides: ErrorLevel is 1.
    session.platform.Schedule({1010, SimDesktopEvent::Kind::Appear, session.platform.AddWindow("Late"), ""});
    session.Run();
    EXPECT_EQ(Var(session, "after"), "1");
}

TEST(WindowWaits, SuccessfulWaitCancelsItsTimeout)
{
    // The window appears at 500. The Sleep outlasts the three-second time-out, which would fire at
    // 3010, so ErrorLevel stays 0 only if the time-out was cancelled.
    SimSession session("WinWait, Editor, , 3\nSleep, 5000\nSetEnv, after, %ErrorLevel%\n");
    session.platform.Schedule({500, SimDesktopEvent::Kind::Appear, session.platform.AddWindow("Editor"), ""});
    session.Run();
    EXPECT_EQ(Var(session, "after"), "0");
}

TEST(WindowWaits, TimeoutsThatAreNotPositiveOrDoNotFitMeanWaitingForEver)
{
    // Without the empty text parameter the number is the text, not a time-out.
    const char* const waits[] = {"WinWait, Never, 2", "WinWait, Never, , 0", "WinWait, Never, , -3",
                                 "WinWait, Never, , soon", "WinWait, Never, , 3000000",
                                 "WinWait, Never, , 5000000"};
    for (const char* wait : waits) {
        SimSession session(std::string(wait) + "\nSetEnv, after, yes\n");
        // After 100000 ms the run hits its limit while still in the window wait, with no time-out
        // timer armed.
        EXPECT_EQ(session.Run(100000), SimSession::Outcome::TimeLimit) << wait;
        EXPECT_FALSE(session.platform.TimerArmed(TimerId::WaitTimeout)) << wait;
        EXPECT_EQ(session.interpreter.flow.runState, RunState::WaitWindow) << wait;
    }
}

TEST(WindowWaits, AdlibLineDuringAWaitRestoresTheWaitAndItsWindow)
{
    // Popup stays on the desktop: if the adlib's search left its title in
    // place of Editor, the wait would end on Popup at once.
    SimSession session("WinWait, Editor\nSetEnv, after, %ErrorLevel%\n[ADLIB]\nPopup, , SetEnv, fired, yes\n");
    LineTimes lines(session);
    SimPlatform& p = session.platform;
    const WindowHandle popup = p.AddWindow("Popup");
    p.Schedule({500, SimDesktopEvent::Kind::Activate, popup, ""});
    p.Schedule({700, SimDesktopEvent::Kind::Activate, p.AddWindow("Desk"), ""});
    p.Schedule({5000, SimDesktopEvent::Kind::Appear, p.AddWindow("Editor"), ""});
    session.Run();
    EXPECT_EQ(Var(session, "fired"), "yes");
    EXPECT_EQ(Var(session, "after"), "0");
    EXPECT_GT(lines.times[2], 5000);
}

// --- Commands acting on a window.

struct Desk {
    WindowHandle top;    // the first "Editor" window in Z order
    WindowHandle lower;  // another "Editor" window under it
    WindowHandle other;  // the foreground window at the start
    // Read before the run so that WinKill's forced end can be checked against the top window's
    // process.
    std::uint32_t topProcess;
};

struct ActionCase {
    const char* command;
    std::function<void(SimPlatform&, const Desk&)> prepare;
    std::function<void(SimSession&, const Desk&)> check;
    int blocks = 0;  // milliseconds the command holds the runner before the window delay
};

void NoPreparation(SimPlatform&, const Desk&) {}

// lower is added before top, and the window added later is the first in Z order. Other is added
// last and made the foreground. Both Editor windows get position (5, 6) and size 400 × 300, so the
// WinMove cases can show which values are kept.
Desk MakeDesk(SimPlatform& p)
{
    Desk desk;
    desk.lower = p.AddWindow("Editor - lower");
    desk.top = p.AddWindow("Editor - top");
    desk.other = p.AddWindow("Other");
    p.SetForeground(desk.other);
    desk.topProcess = p.GetWindowProcessId(desk.top);
    for (WindowHandle w : {desk.lower, desk.top}) {
        SimWindow& window = *p.Window(w);
        window.x = 5, window.y = 6, window.width = 400, window.height = 300;
    }
    return desk;
}

// Each case holds a command aimed at "Editor", an optional change to the desktop before the run,
// and a check on the top window afterwards.
const ActionCase kActions[] = {
    {"WinMinimize, Editor", NoPreparation,
     [](SimSession& s, const Desk& d) { EXPECT_TRUE(s.platform.Window(d.top)->minimized); }},
    {"WinMaximize, Editor", NoPreparation,
     [](SimSession& s, const Desk& d) { EXPECT_TRUE(s.platform.Window(d.top)->maximized); }},
    {"WinRestore, Editor", [](SimPlatform& p, const Desk& d) { p.Window(d.top)->minimized = true; },
     [](SimSession& s, const Desk& d) { EXPECT_FALSE(s.platform.Window(d.top)->minimized); }},
    {"WinHide, Editor", NoPreparation,
     [](SimSession& s, const Desk& d) { EXPECT_FALSE(s.platform.Window(d.top)->visible); }},
    {"WinShow, Editor", [](SimPlatform& p, const Desk& d) { p.Window(d.top)->visible = false; },
     [](SimSession& s, const Desk& d) {
         EXPECT_TRUE(s.platform.Window(d.top)->visible);
         // Showing a hidden window must not leave hidden-text detection switched on.
         EXPECT_FALSE(s.interpreter.search.detectHiddenText);
     }},
    {"WinClose, Editor", NoPreparation,
     [](SimSession& s, const Desk& d) {
         EXPECT_FALSE(s.platform.Window(d.top)->exists);
         ASSERT_FALSE(s.platform.PostedMessages().empty());
         EXPECT_EQ(s.platform.PostedMessages().back().message, msg::kClose);
     }},
    {"WinKill, Editor", NoPreparation,
     [](SimSession& s, const Desk& d) {
         EXPECT_FALSE(s.platform.Window(d.top)->exists);
         // A window that closes when asked ends without any process being terminated.
         EXPECT_TRUE(s.platform.system.terminatedProcesses.empty()) << "it closed when asked";
     }},
    {"WinKill, Editor", [](SimPlatform& p, const Desk& d) { p.Window(d.top)->refusesClose = true; },
     [](SimSession& s, const Desk& d) {
         // When the window refuses to close, WinKill waits kKillCloseTimeout and then terminates
         // the window's process. That wait also delays the next line.
         EXPECT_FALSE(s.platform.Window(d.top)->exists);
         ASSERT_EQ(s.platform.system.terminatedProcesses.size(), 1u);
         EXPECT_EQ(s.platform.system.terminatedProcesses[0], d.topProcess);
     },
     kKillCloseTimeout},
    {"WinMove, Editor, , 10, 20, 300, 200", NoPreparation,
     [](SimSession& s, const Desk& d) {
         const SimWindow& w = *s.platform.Window(d.top);
         EXPECT_EQ((std::vector<int>{w.x, w.y, w.width, w.height}), (std::vector<int>{10, 20, 300, 200}));
     }},
    {"WinMove, Editor, , , , DEFAULT, 250", NoPreparation,
     [](SimSession& s, const Desk& d) {
         const SimWindow& w = *s.platform.Window(d.top);
         // Empty x and y give 0 and 0, DEFAULT keeps the width of 400, and the height becomes 250.
         // The keyword ignores case, as the next case shows.
         EXPECT_EQ((std::vector<int>{w.x, w.y, w.width, w.height}), (std::vector<int>{0, 0, 400, 250}));
     }},
    {"WinMove, Editor, , 1, 2, 500, default", NoPreparation,
     [](SimSession& s, const Desk& d) {
         const SimWindow& w = *s.platform.Window(d.top);
         EXPECT_EQ((std::vector<int>{w.x, w.y, w.width, w.height}), (std::vector<int>{1, 2, 500, 300}));
     }},
    {"WinSetTitle, Editor, , Renamed, with commas", NoPreparation,
     [](SimSession& s, const Desk& d) { EXPECT_EQ(s.platform.Window(d.top)->title, "Renamed, with commas"); }},
    {"WinActivate, Editor", NoPreparation,
     [](SimSession& s, const Desk& d) { EXPECT_EQ(s.platform.GetForegroundWindow(), d.top); }},
    {"WinActivate, Editor", [](SimPlatform& p, const Desk& d) { p.Window(d.top)->minimized = true; },
     [](SimSession& s, const Desk& d) {
         // Activating a minimized window restores it as well.
         EXPECT_FALSE(s.platform.Window(d.top)->minimized);
         EXPECT_EQ(s.platform.GetForegroundWindow(), d.top);
     }},
};

TEST(WindowCommands, ActOnTheFirstMatchingWindowAndDelayTheNextLine)
{
    for (const ActionCase& c : kActions) {
        SimSession session(std::string(c.command) + "\nSetEnv, after, yes\n");
        LineTimes lines(session);
        const Desk desk = MakeDesk(session.platform);
        // A copy of the lower window taken before the run, so the loop can check that only the top
        // window changed.
        const SimWindow lowerBefore = *session.platform.Window(desk.lower);
        c.prepare(session.platform, desk);
        session.Run();
        SCOPED_TRACE(c.command);
        c.check(session, desk);
        EXPECT_EQ(lines.times[2], 10 + c.blocks + 500 + 20);
        const SimWindow& lower = *session.platform.Window(desk.lower);
        EXPECT_EQ(lower.title, lowerBefore.title);
        EXPECT_TRUE(lower.exists && lower.visible && !lower.minimized && !lower.maximized);
        EXPECT_EQ(lower.width, lowerBefore.width);
    }
}

TEST(WindowCommands, DoNothingWhenNoWindowMatches)
{
    for (const ActionCase& c : kActions) {
        std::string command = c.command;
        // "Editor" has 6 characters, and its first occurrence is replaced so that no window
        // matches.
        command.replace(command.find("Editor"), 6, "Missing");
        SimSession session(command + "\nSetEnv, after, yes\n");
        LineTimes lines(session);
        const Desk desk = MakeDesk(session.platform);
        session.Run();
        SCOPED_TRACE(command);
        EXPECT_EQ(lines.times[2], 30) << "no window delay";
        for (WindowHandle w : {desk.top, desk.lower}) {
            const SimWindow& window = *session.platform.Window(w);
            EXPECT_TRUE(window.exists && window.visible && !window.minimized && !window.maximized);
            EXPECT_EQ(window.width, 400);
            EXPECT_EQ(window.title.rfind("Editor - ", 0), 0u);
        }
        EXPECT_EQ(session.platform.GetForegroundWindow(), desk.other);
        EXPECT_EQ(Var(session, "after"), "yes");
    }
}

TEST(WindowCommands, WithWinDelayZeroAFoundWindowDoesNotEndTheBatch)
{
    SimSession session("SetWinDelay, 0\nSetBatchLines, 10\nWinHide, Editor\nSetEnv, after, yes\n");
    LineTimes lines(session);
    session.platform.AddWindow("Editor");
    session.Run();
    EXPECT_EQ(lines.times[4], lines.times[3]);
}

TEST(WindowCommands, HiddenWindowIsNotActivatedWhileHiddenWindowsAreNotDetected)
{
    // WinHide hides Editor. The WinActivate that follows does not find it because hidden windows
    // are not detected, so Other keeps the foreground.
    SimSession session("WinHide, Editor\nWinActivate, Editor\n");
    const WindowHandle editor = session.platform.AddWindow("Editor");
    const WindowHandle other = session.platform.AddWindow("Other");
    session.platform.SetForeground(other);
    session.Run();
    EXPECT_FALSE(session.platform.Window(editor)->visible);
    EXPECT_EQ(session.platform.GetForegroundWindow(), other);
}

// ForceActivate's fall-backs: joined input queues, then two ALT taps. The
// queues are always separated again, in the order they were joined.
TEST(WindowCommands, ActivationGetsPastForegroundRefusals)
{
    for (int refusals : {1, 2}) {
        SimSession session("WinActivate, Editor\n");
        const WindowHandle editor = session.platform.AddWindow("Editor");
        const WindowHandle other = session.platform.AddWindow("Other");
        session.platform.SetForeground(other);
        session.platform.system.foregroundRefusals = refusals;
        session.Run();
        SCOPED_TRACE(refusals);
        EXPECT_EQ(session.platform.GetForegroundWindow(), editor);
        const auto& attached = session.platform.system.threadAttachments;
        // Each of the three joins has a matching separation, which makes six records.
        ASSERT_EQ(attached.size(), 6u);
        for (std::size_t i = 0; i < 3; ++i) {
            EXPECT_TRUE(attached[i].attach);
            EXPECT_FALSE(attached[i + 3].attach);
            EXPECT_EQ(attached[i].thread, attached[i + 3].thread);
            EXPECT_EQ(attached[i].toThread, attached[i + 3].toThread);
        }
        // The first join ties the runner's thread to the target window's thread. The second join
        // goes to the thread of the window that held the foreground.
        EXPECT_EQ(attached[0].thread, kSimRunnerThreadId);
        EXPECT_EQ(attached[0].toThread, session.platform.GetWindowThreadId(editor));
        EXPECT_EQ(attached[1].toThread, session.platform.GetWindowThreadId(other));
        const auto& keys = session.platform.keyboard.Events();
        // A single refusal is overcome by the joined queues and presses no key. Two refusals need
        // the ALT taps, recorded as down, up, down, up.
        if (refusals == 1) {
            EXPECT_TRUE(keys.empty());
        } else {
            ASSERT_EQ(keys.size(), 4u);
            for (std::size_t i = 0; i < 4; ++i) {
                EXPECT_EQ(keys[i].virtualKey, 0x12);
                EXPECT_EQ(keys[i].flags, i % 2 == 0 ? 0u : key::kKeyUp);
            }
        }
    }
}

TEST(WindowCommands, ActivationThatNeverSucceedsGivesUpInsteadOfHanging)
{
    SimSession session("WinActivate, Editor\nSetEnv, after, yes\n");
    LineTimes lines(session);
    session.platform.AddWindow("Editor");
    session.platform.SetForeground(session.platform.AddWindow("Other"));
    session.platform.system.foregroundRefusals = 1000000;
    EXPECT_EQ(session.Run(60000), SimSession::Outcome::Ended);
    EXPECT_EQ(lines.times[2], 10 + 2000 + 500 + 20);
}

// --- If-window commands.

TEST(IfWindowCommands, RunTheGuardedCommandOnlyWhenTheConditionHolds)
{
    // None has no Editor window. Inactive has Editor behind Other, and Active has Editor in the
    // foreground.
    enum Desktop { None, Inactive, Active };
    struct Case {
        const char* command;
        Desktop desktop;
        bool runs;
    };
    const Case cases[] = {
        {"IfWinExist", None, false},      {"IfWinExist", Inactive, true},    {"IfWinExist", Active, true},
        {"IfWinNotExist", None, true},    {"IfWinNotExist", Inactive, false}, {"IfWinNotExist", Active, false},
        {"IfWinActive", None, false},     {"IfWinActive", Inactive, false},  {"IfWinActive", Active, true},
        {"IfWinNotActive", None, true},   {"IfWinNotActive", Inactive, true}, {"IfWinNotActive", Active, false},
    };
    for (const Case& c : cases) {
        // The parameters are the title, an empty text, and then the guarded command with its own
        // parameters.
        SimSession session(std::string(c.command) + ", Editor, , SetEnv, ran, yes\nSetEnv, after, yes\n");
        LineTimes lines(session);
        if (c.desktop != None) {
            const WindowHandle editor = session.platform.AddWindow("Editor");
            session.platform.SetForeground(c.desktop == Active ? editor : session.platform.AddWindow("Other"));
        }
        session.Run();
        EXPECT_EQ(Var(session, "ran"), c.runs ? "yes" : "") << c.command << " " << c.desktop;
        EXPECT_EQ(lines.times[2], 30) << c.command << ": an If adds no window delay";
    }
}

TEST(IfWindowCommands, TitleAndTextWithoutACommandIsAParameterError)
{
    SimSession session("IfWinExist, Editor, Text\nSetEnv, after, yes\n");
    session.platform.AddWindow("Editor");
    session.Run();
    EXPECT_EQ(ErrorBox(session), "Line 1:\nIfWinExist, Editor, Text\n\nError: The number of parameters is incorrect.");
    EXPECT_EQ(Var(session, "after"), "");
}

// --- WinGetActiveStats.

TEST(WinGetActiveStats, StoresTheActiveWindowsTitleSizeAndPosition)
{
    // The variables are filled in this order: title, width, height, x, y.
    SimSession session("WinGetActiveStats, title, w, h, x, y\n");
    const WindowHandle editor = session.platform.AddWindow("Editor, a file");
    SimWindow& window = *session.platform.Window(editor);
    // A negative x is stored with its minus sign, and the comma in the title is kept.
    window.x = -4, window.y = 30, window.width = 640, window.height = 480;
    session.platform.SetForeground(editor);
    session.Run();
    EXPECT_EQ(Var(session, "title"), "Editor, a file");
    EXPECT_EQ(Var(session, "w"), "640");
    EXPECT_EQ(Var(session, "h"), "480");
    EXPECT_EQ(Var(session, "x"), "-4");
    EXPECT_EQ(Var(session, "y"), "30");
}

TEST(WinGetActiveStats, EmptiesTheVariablesWithoutAnActiveWindow)
{
    // No window is active, so every named variable is emptied, including the ones that held
    // "stale", while the width parameter left empty is skipped.
    SimSession session("SetEnv, title, stale\nSetEnv, y, stale\nWinGetActiveStats, title, , h, x, y\n");
    session.Run();
    EXPECT_EQ(Var(session, "title"), "");
    EXPECT_EQ(Var(session, "y"), "");
}

}  // namespace
}  // namespace pivral::test
