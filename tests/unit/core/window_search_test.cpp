/*
 * Tests for finding a window by title and control text on the simulated desktop. The fixture adds
 * three windows, the last one added being topmost, and gives that window one visible and one
 * hidden control. Find writes the title, text, match mode and hidden flag into the interpreter's
 * search state and hands that state to FindMatchingWindow. SetWindowSpec fills the same search
 * state from a parameter line.
 */
#include <gtest/gtest.h>

#include "core/window_search.h"
#include "support/sim_fixture.h"

namespace pivral::test {
namespace {

class WindowMatching : public ::testing::Test {
protected:
    WindowMatching()
    {
        oldInvoice = session.platform.AddWindow("Old Invoice");
        lowerInvoice = session.platform.AddWindow("invoice - Editor");
        invoice = session.platform.AddWindow("Invoice - Editor");  // topmost
        session.platform.AddControl(invoice, "Total: 42");
        session.platform.AddControl(invoice, "secret", "Edit", false);
    }
    // The window found for a title and text, or kNoWindow.
    WindowHandle Find(const std::string& title, const std::string& text = "", int mode = 1, bool hidden = false)
    {
        Interpreter& in = session.interpreter;
        in.search.title = title;
        in.search.text = text;
        in.search.matchMode = mode;
        in.search.detectHiddenText = hidden;
        return FindMatchingWindow(in.platform, in.search);
    }
    SimSession session{""};
    WindowHandle oldInvoice, lowerInvoice, invoice;
};

TEST_F(WindowMatching, TitleModesCompareCaseSensitively)
{
    // Mode 1 matches the start of a title and mode 2 any part of it, while mode 3 rejects
    // "Invoice", which is neither title in full. The lower-case "invoice - Editor" is never
    // returned for "Invoice", and a search title longer than every window title matches nothing.
    EXPECT_EQ(Find("Invoice"), invoice);
    EXPECT_EQ(Find("Old"), oldInvoice);
    EXPECT_EQ(Find("Invoice - Editor and more"), kNoWindow);
    EXPECT_EQ(Find("ld Invoice", "", 2), oldInvoice);
    EXPECT_EQ(Find("voice - E", "", 2), invoice) << "the topmost of the matches";
    EXPECT_EQ(Find("nvoice -", "", 1), kNoWindow);
    EXPECT_EQ(Find("Invoice", "", 3), kNoWindow);
    EXPECT_EQ(Find("", "", 0), invoice) << "an empty title matches in every mode";
}

TEST_F(WindowMatching, TextIsSoughtInTheVisibleControlsUnlessHiddenTextIsDetected)
{
    // The text must be in a control of the window. "secret" sits in the hidden control, so it
    // counts only with detectHiddenText, and the title and text must both match the same window.
    EXPECT_EQ(Find("", "Total"), invoice);
    EXPECT_EQ(Find("", "secret"), kNoWindow);
    EXPECT_EQ(Find("", "secret", 1, true), invoice);
    EXPECT_EQ(Find("Old", "Total"), kNoWindow);
}

TEST_F(WindowMatching, HiddenWindowsAreFoundOnlyWithHiddenTextDetection)
{
    // The false argument makes the window hidden. Such a window is skipped unless detectHiddenText
    // is set.
    const WindowHandle hidden = session.platform.AddWindow("Hidden Tool", "Tool", false);
    EXPECT_EQ(Find("Hidden"), kNoWindow);
    EXPECT_EQ(Find("Hidden", "", 1, true), hidden);
}

TEST_F(WindowMatching, WindowSpecReadsTitleAndOptionalText)
{
    Interpreter& in = session.interpreter;
    struct Case {
        const char* parameters;
        const char* title;
        const char* text;
    } cases[] = {
        {"Editor", "Editor", ""},
        {"Editor,", "Editor", ""},
        {" A\\, B , Total , more", "A, B", "Total"},
    };
    for (const Case& c : cases) {
        std::string line = c.parameters;
        std::size_t position = 0;
        // The text is made stale before each call, so the first two cases prove that SetWindowSpec
        // clears it when none is given. In the third case the escaped comma stays in the title,
        // the blanks around each field are trimmed, and fields after the second are ignored.
        in.search.text = "stale";
        SetWindowSpec(in.search, line, position);
        EXPECT_EQ(in.search.title, c.title) << c.parameters;
        EXPECT_EQ(in.search.text, c.text) << c.parameters;
    }
}

}  // namespace
}  // namespace pivral::test
