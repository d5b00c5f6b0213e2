// The inspector's portable half on the simulated desktop: the WinWait line it
// copies is found by the runner's own matching, its desktop dump replays in
// the simulator, and MouseGetPos is what the command would store.
#include <gtest/gtest.h>

#include "desktop_dump.h"
#include "sim/desktop_file.h"
#include "platform/sim/sim_platform.h"
#include "runner_view.h"
#include "spy_report.h"
#include "winwait_line.h"

namespace pivral::spy {
namespace {

// Reads a class name from the simulated window record. The lambda holds the platform by reference,
// so the reader must not outlive it.
ClassNameReader SimClassNames(SimPlatform& platform)
{
    return [&platform](WindowHandle window) { return platform.Window(window)->className; };
}

// Reads the facts of a window in the same way the inspector does, with the simulated class names.
WindowFacts Facts(SimPlatform& platform, WindowHandle window)
{
    return ReadWindowFacts(platform, window, SimClassNames(platform));
}

TEST(EscapeParameter, WritesTextAsAScriptMustTypeIt)
{
    // A backslash escapes comma and percent. A backslash itself is doubled, and CR, LF and tab
    // become \r, \n and \t.
    const struct {
        const char* text;
        const char* typed;
    } cases[] = {
        {"plain title", "plain title"},
        {"Save, then close", "Save\\, then close"},
        {"100% done", "100\\% done"},
        {"C:\\temp\\a.txt", "C:\\\\temp\\\\a.txt"},
        {"two\r\nlines\tand tab", "two\\r\\nlines\\tand tab"},
    };
    for (const auto& c : cases) EXPECT_EQ(EscapeParameter(c.text), c.typed) << c.text;
}

TEST(ChooseWinWaitLine, TheCopiedLineFindsTheWindowWithEscapedTitleAndText)
{
    SimPlatform desktop;
    // The empty Edit control and the hidden Static are passed over. The third control's text loses
    // its leading spaces and everything from its first line break, and is then escaped, which
    // gives "Name\, as typed: 50\%".
    const WindowHandle target = desktop.AddWindow("Spy Target, 100% sure");
    desktop.AddControl(target, "", "Edit");                      // empty: nothing to type
    desktop.AddControl(target, "hidden words", "Static", false); // read only with DetectHiddenText
    desktop.AddControl(target, "  Name, as typed: 50%\r\nsecond line", "Static");
    desktop.AddWindow("Other window");  // on top, matches neither

    const WinWaitLine line = ChooseWinWaitLine(desktop, Facts(desktop, target));
    EXPECT_EQ(line.line, "WinWait, Spy Target\\, 100\\% sure, Name\\, as typed: 50\\%");
    EXPECT_TRUE(line.findsWindow);
    EXPECT_EQ(FindWindowForLine(desktop, line.line), target);
}

TEST(ChooseWinWaitLine, SkipsTextsThatAWindowInFrontAlsoHolds)
{
    SimPlatform desktop;
    const WindowHandle target = desktop.AddWindow("Setup");
    desktop.AddControl(target, "Next >");
    desktop.AddControl(target, "Choose the folder");
    // "Setup Wizard" is in front, and the title "Setup" also matches it. "Next >" would therefore
    // find the front window, so the chosen text is "Choose the folder", which only the target
    // holds.
    const WindowHandle front = desktop.AddWindow("Setup Wizard");  // title starts the same
    desktop.AddControl(front, "Next >");

    const WinWaitLine line = ChooseWinWaitLine(desktop, Facts(desktop, target));
    EXPECT_EQ(line.line, "WinWait, Setup, Choose the folder");
    EXPECT_TRUE(line.findsWindow);
}

TEST(ChooseWinWaitLine, SaysSoWhenNoLineCanReachTheWindow)
{
    SimPlatform desktop;
    const WindowHandle target = desktop.AddWindow("Twin");
    desktop.AddControl(target, "Same");
    // An identical window in front makes every line find that window first. A line is still
    // written, but findsWindow is false and the report built from it carries a warning.
    const WindowHandle front = desktop.AddWindow("Twin");
    desktop.AddControl(front, "Same");

    const WinWaitLine line = ChooseWinWaitLine(desktop, Facts(desktop, target));
    EXPECT_EQ(line.line, "WinWait, Twin, Same");
    EXPECT_FALSE(line.findsWindow);
    EXPECT_NE(FormatReport(SpyView{Facts(desktop, target), "", {}, {}, line, false}).find("warning"),
              std::string::npos);
}

TEST(DesktopDump, ReplaysInTheSimulatorAsTheSameDesktop)
{
    // The loaded desktop gets one more control with a line break in it. It is then dumped, and the
    // dump is loaded again. As the asserts show, the dump names windows w1, w2 and w3: w1 is the
    // hidden tool window, w2 the front window and w3 the active back window.
    const char* file =
        "window back Back window\n"
        "class back BackClass\n"
        "control back First text\n"
        "hidden-control back Secret\n"
        "window tool Tool, 100%\n"
        "hidden tool\n"
        "window front Front\n"
        "class front #32770\n"
        "control front OK\n"
        "active back\n";
    SimPlatform original;
    std::string error;
    ASSERT_TRUE(LoadDesktop(file, original, error)) << error;
    original.AddControl(original.FindWindow("", "Front"), "two\r\nlines");

    const std::string dump = DumpDesktop(original, SimClassNames(original));
    SimPlatform replayed;
    ASSERT_TRUE(LoadDesktop(dump, replayed, error)) << error << "\n" << dump;
    // A second dump made from the replayed desktop must match the first, so that the format holds
    // steady across a round trip.
    EXPECT_EQ(DumpDesktop(replayed, SimClassNames(replayed)), dump);

    EXPECT_NE(dump.find("control w2 two lines\n"), std::string::npos) << "line breaks become a blank:\n" << dump;
    EXPECT_NE(dump.find("hidden w1\n"), std::string::npos) << dump;
    EXPECT_NE(dump.find("active w3\n"), std::string::npos) << dump;
    const WindowHandle back = replayed.FindWindow("", "Back window");
    EXPECT_EQ(replayed.GetForegroundWindow(), back);
    // "Back" matches the start of the title "Back window". The visible text "First" finds the
    // window, and the hidden "Secret" does not, because hidden text is not being detected.
    EXPECT_EQ(FindWindowForLine(replayed, "WinWait, Back, First"), back);
    EXPECT_EQ(FindWindowForLine(replayed, "WinWait, Back, Secret"), kNoWindow) << "hidden text stays hidden";
    const WindowFacts facts = Facts(replayed, back);
    EXPECT_EQ(facts.className, "BackClass");
    ASSERT_EQ(facts.controls.size(), 2u);
    // The controls keep their order, so the hidden control, added second, comes back second with
    // visible set to false.
    EXPECT_FALSE(facts.controls[1].visible);
}

TEST(MouseGetPos, IsThePointerRelativeToTheActiveWindow)
{
    SimPlatform desktop;
    const WindowHandle window = desktop.AddWindow("Active");
    // The window's corner is at (100, 40) and the pointer at (130, 35). That gives 130 − 100 = 30
    // and 35 − 40 = −5, so a pointer above the window yields a negative y.
    desktop.MoveWindow(window, 100, 40, 300, 200);
    desktop.SetForeground(window);
    desktop.mouse.SetCursorPos(ScreenPoint{130, 35});
    const ScreenPoint point = MouseGetPos(desktop);
    EXPECT_EQ(point.x, 30);
    EXPECT_EQ(point.y, -5);
}

}  // namespace
}  // namespace pivral::spy
