// The mouse commands on the simulated desktop, a screen of 1024 x 768: an
// absolute x is 64 times the screen x, an absolute y the screen y times
// 65536 / 768, truncated. Script coordinates start at the foreground
// window's outer top-left corner.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/sim_fixture.h"

namespace pivral::test {
namespace {

// kAbs is or-ed into every expected event's flags, since each move and click here is sent in
// absolute coordinates.
constexpr unsigned kAbs = mouse::kAbsolute;

// A session whose foreground window's outer rectangle starts at (left, top).
std::unique_ptr<SimSession> SessionWithWindowAt(const std::string& script, int left, int top)
{
    // The window is placed at (left, top) with size 400 x 300 and brought to the front, so script
    // coordinates are offset by its corner.
    auto session = std::make_unique<SimSession>(script);
    const WindowHandle window = session->platform.AddWindow("Target");
    session->platform.MoveWindow(window, left, top, 400, 300);
    session->platform.SetForeground(window);
    return session;
}

// The events with their times counted from the first one.
std::vector<SimMouseEvent> EventsFromFirst(const SimSession& session)
{
    // Times are made relative to the first event, so the expectations do not depend on the
    // simulated start time. An empty list stays empty.
    std::vector<SimMouseEvent> events = session.platform.mouse.Events();
    const std::int64_t start = events.empty() ? 0 : events.front().time;
    for (SimMouseEvent& event : events) event.time -= start;
    return events;
}

TEST(MouseCommands, MoveAimsRelativeToTheForegroundWindowsOuterCorner)
{
    // The expected x is (left + script x) * 64 and the expected y is (top + script y) * 65536 /
    // 768, truncated. For "10, 20" at (100, 50) this gives 7040 and 5973. A negative point gives
    // -5 * 64 = -320 and a y of -426.67, truncated toward zero to -426. Only leading integers
    // count ("12abc" is 12, "x" is 0), the y field takes the rest of the line ("20, 30" is 20),
    // and nothing is clamped to the screen.
    const struct {
        const char* name;
        const char* line;
        int left, top;  // the foreground window's corner
        int x, y;       // the absolute coordinates sent
    } cases[] = {
        {"inside the window", "MouseMove, 10, 20", 100, 50, 110 * 64, 70 * 65536 / 768},
        {"the outer corner", "MouseMove, 0, 0", 100, 50, 6400, 4266},
        {"left of and above the screen", "MouseMove, -10, -10", 5, 5, -320, -426},
        {"leading integers only", "MouseMove, 12abc, x", 100, 50, 112 * 64, 4266},
        {"blanks and sign", "MouseMove,  +7 , -0", 100, 50, 107 * 64, 4266},
        {"y is the rest of the line", "MouseMove, 10, 20, 30", 0, 0, 640, 1706},
        {"far beyond the screen", "MouseMove, 40000, 0", 100, 0, 40100 * 64, 0},
    };
    // Each case gets a fresh session, so the event lists do not mix.
    for (const auto& c : cases) {
        auto session = SessionWithWindowAt(std::string(c.line) + "\n", c.left, c.top);
        session->Run();
        const std::vector<SimMouseEvent> expected = {{0, kAbs | mouse::kMove, c.x, c.y}};
        EXPECT_EQ(EventsFromFirst(*session), expected) << c.name;
    }
}

TEST(MouseCommands, WithNoWindowInFrontCoordinatesAreScreenCoordinates)
{
    // RunScript adds no window, so (10, 20) is a screen point that sends 640 and 1706.
    auto session = RunScript("MouseMove, 10, 20\n");
    ASSERT_EQ(session->platform.mouse.Events().size(), 1u);
    EXPECT_EQ(session->platform.mouse.Events()[0].x, 640);
    EXPECT_EQ(session->platform.mouse.Events()[0].y, 1706);
}

TEST(MouseCommands, ClicksMovePressAndReleaseFiftyMillisecondsApart)
{
    const int x = 110 * 64, y = 70 * 65536 / 768;
    const struct {
        const char* line;
        std::vector<SimMouseEvent> expected;
    } cases[] = {
        {"LeftClick, 10, 20",
         {{0, kAbs | mouse::kMove, x, y}, {50, kAbs | mouse::kLeftDown, x, y}, {100, kAbs | mouse::kLeftUp, x, y}}},
        {"rightclick, 10, 20",
         {{0, kAbs | mouse::kMove, x, y}, {50, kAbs | mouse::kRightDown, x, y}, {100, kAbs | mouse::kRightUp, x, y}}},
    };
    for (const auto& c : cases) {
        auto session = SessionWithWindowAt(std::string(c.line) + "\nSetEnv, after, yes\n", 100, 50);
        std::int64_t afterStart = -1;
        session->interpreter.traceLine = [&](int line, const std::string&) {
            if (line == 2) afterStart = session->platform.Now();
        };
        session->Run();
        EXPECT_EQ(EventsFromFirst(*session), c.expected) << c.line;
        // The pause follows the last event too: the click takes 150 ms, and the
        // next line comes one tick (20 ms) after it.
        EXPECT_EQ(afterStart - session->platform.mouse.Events().front().time, 150 + 20) << c.line;
    }
}

TEST(MouseCommands, DragsPressAtTheFirstPointAndReleaseAtTheSecond)
{
    // The second point (300, 300) plus the corner (100, 50) is the screen point (400, 350), so y2
    // is 29866.67 truncated to 29866.
    const int x1 = 110 * 64, y1 = 70 * 65536 / 768, x2 = 400 * 64, y2 = 350 * 65536 / 768;
    const struct {
        const char* line;
        unsigned down, up;
    } cases[] = {
        {"LeftClickDrag, 10, 20, 300, 300", mouse::kLeftDown, mouse::kLeftUp},
        {"RightClickDrag, 10, 20, 300, 300", mouse::kRightDown, mouse::kRightUp},
    };
    for (const auto& c : cases) {
        auto session = SessionWithWindowAt(std::string(c.line) + "\n", 100, 50);
        session->Run();
        const std::vector<SimMouseEvent> expected = {
            {0, kAbs | mouse::kMove, x1, y1},
            {50, kAbs | c.down, x1, y1},
            {100, kAbs | mouse::kMove, x2, y2},
            {150, kAbs | c.up, x2, y2},
        };
        EXPECT_EQ(EventsFromFirst(*session), expected) << c.line;
        EXPECT_EQ(session->platform.mouse.CursorPos().x, 400) << c.line;
        // The truncated 29866 lies below the exact value for row 350, so the cursor ends on row
        // 349.
        EXPECT_EQ(session->platform.mouse.CursorPos().y, 349) << c.line << ": the scale loses a pixel";
    }
}

TEST(MouseCommands, GetPosGivesThePointerRelativeToTheForegroundWindow)
{
    const struct {
        const char* name;
        ScreenPoint pointer;
        const char* x;
        const char* y;
    } cases[] = {
        {"inside", {130, 90}, "30", "40"},
        {"left of and above", {90, 40}, "-10", "-10"},
        {"at the corner", {100, 50}, "0", "0"},
    };
    for (const auto& c : cases) {
        // The pointer is placed before Run, and the script reads it against the corner (100, 50),
        // so (130, 90) gives 30 and 40.
        auto session = SessionWithWindowAt("MouseGetPos, px, py\n", 100, 50);
        session->platform.mouse.SetCursorPos(c.pointer);
        session->Run();
        EXPECT_EQ(Var(*session, "px"), c.x) << c.name;
        EXPECT_EQ(Var(*session, "py"), c.y) << c.name;
    }
}

TEST(MouseCommands, GetPosReadsBackWhereMoveWentWithinAPixel)
{
    auto session = SessionWithWindowAt("MouseMove, 37, 41\nMouseGetPos, px, py\n", 123, 77);
    session->Run();
    EXPECT_EQ(Var(*session, "px"), "37");
    const int y = std::stoi(Var(*session, "py"));
    // y 41 under top 77 is screen row 118, sent as 10069.33 truncated to 10069. The fraction lost
    // there lets the read-back be 40 or 41, while x, being a multiple of 64, comes back exactly.
    EXPECT_TRUE(y == 40 || y == 41) << y;
}

TEST(MouseCommands, GetPosWithOneNameTwiceKeepsYAndCanFillTheClipboard)
{
    // When both outputs name one variable, y is stored last, so "same" holds 40. The clipboard
    // name takes the x output like any other variable.
    auto session = SessionWithWindowAt("MouseGetPos, same, same\nMouseGetPos, clipboard, py\n", 100, 50);
    session->platform.mouse.SetCursorPos({130, 90});
    session->Run();
    EXPECT_EQ(Var(*session, "same"), "40");
    EXPECT_EQ(Var(*session, "clipboard"), "30");
}

// Only "On", in any letter case, blocks input. Every other parameter, "0" and "yes" included,
// still makes exactly one call, with block false.
TEST(BlockInputCommand, BlocksOnlyForOnInAnyCase)
{
    const struct {
        const char* parameter;
        bool block;
    } cases[] = {{"On", true}, {"on", true}, {"ON", true}, {"Off", false}, {"0", false}, {"yes", false}};
    for (const auto& c : cases) {
        auto session = RunScript(std::string("BlockInput, ") + c.parameter + "\n");
        const auto& calls = session->platform.mouse.BlockInputCalls();
        ASSERT_EQ(calls.size(), 1u) << c.parameter;
        EXPECT_EQ(calls[0].block, c.block) << c.parameter;
    }
}

TEST(BlockInputCommand, WithoutBlockInputOnTheSystemNothingHappensAndTheScriptGoesOn)
{
    // With hasBlockInput false, the command makes no call and shows no error, and the next line
    // still runs.
    SimSession session("BlockInput, On\nSetEnv, after, yes\n");
    session.platform.mouse.hasBlockInput = false;
    session.Run();
    EXPECT_TRUE(session.platform.mouse.BlockInputCalls().empty());
    EXPECT_FALSE(session.platform.mouse.InputBlocked());
    EXPECT_FALSE(session.ScriptErrorShown());
    EXPECT_EQ(Var(session, "after"), "yes");
}

TEST(BlockInputCommand, InputStaysBlockedAfterTheScriptEnds)
{
    // The session has run to its end before input is checked, so the block set by the script is
    // still in force.
    auto session = RunScript("BlockInput, On\n");
    EXPECT_TRUE(session->platform.mouse.InputBlocked()) << "the runner never unblocks input by itself";
}

}  // namespace
}  // namespace pivral::test
