/*
 * Loads script text into a ScriptStore and checks how it splits and numbers lines. The cases cover
 * main and adlib sections, every kind of line break, comments and blank lines, overlong lines, and
 * label lookup. Results are compared as text and source line number together, so one assertion
 * checks a whole load.
 */
#include <gtest/gtest.h>

#include "core/script_store.h"

namespace pivral {
namespace {

struct Line {
    std::string text;
    int number;
    bool operator==(const Line& other) const { return text == other.text && number == other.number; }
};

// MainLine is read with indexes 1 through MainCount, while GetMainLine in a later test reads the
// first line at index 0.
std::vector<Line> MainLines(const ScriptStore& store)
{
    std::vector<Line> lines;
    for (int i = 1; i <= store.MainCount(); ++i) lines.push_back({store.MainLine(i)->text, store.MainLine(i)->lineNumber});
    return lines;
}

TEST(ScriptStore, LineBreaksOfEveryKindGiveTheSameNumberedLines)
{
    for (const char* text : {"a\r\nb\r\n\r\nc", "a\nb\n\nc", "a\rb\r\rc", "a\r\nb\n\r\rc"}) {
        ScriptStore store;
        store.LoadScriptText(text);
        // Empty lines between two lines do not advance the number: a run of breaks counts once.
        EXPECT_EQ(MainLines(store), (std::vector<Line>{{"a", 1}, {"b", 2}, {"c", 3}})) << text;
    }
}

TEST(ScriptStore, NumbersFollowBlankLinesCommentsAndALeadingBreak)
{
    ScriptStore store;
    // The kept line loses its leading and trailing blanks and tabs but keeps its inner ;not a
    // comment. The line that begins with ; is dropped.
    store.LoadScriptText("\n  \t \n; note\n\t Sleep, 1 ;not a comment\t\n");
    // The empty text before the first break is line 1; blank-only lines count.
    EXPECT_EQ(MainLines(store), (std::vector<Line>{{"Sleep, 1 ;not a comment", 4}}));
}

TEST(ScriptStore, AdlibMarkerStartsTheAdlibSectionForGood)
{
    ScriptStore store;
    store.LoadScriptText("Main1\n[adlib] ignored text\nA1\n[ADLIB]\nlabel:\n");
    ASSERT_EQ(store.MainCount(), 1);
    ASSERT_EQ(store.AdlibCount(), 2);
    EXPECT_EQ(store.AdlibLine(1)->text, "A1");
    EXPECT_EQ(store.AdlibLine(1)->lineNumber, 3);
    EXPECT_EQ(store.AdlibLine(2)->lineNumber, 5);
    EXPECT_EQ(store.FindLabel("label"), 0) << "labels after the marker cannot be reached";
}

TEST(ScriptStore, OverlongLinesContinueAsNextNumberedLine)
{
    for (std::size_t extra : {std::size_t{1}, std::size_t{16384}}) {
        ScriptStore store;
        store.LoadScriptText("x\n" + std::string(16384 + extra, 'a') + "\nlast");
        ASSERT_EQ(store.MainCount(), 4) << extra;
        EXPECT_EQ(store.MainLine(2)->text.size(), 16384u);
        EXPECT_EQ(store.MainLine(2)->lineNumber, 2);
        EXPECT_EQ(store.MainLine(3)->text.size(), extra);
        EXPECT_EQ(store.MainLine(3)->lineNumber, 3);
        EXPECT_EQ(store.MainLine(4)->lineNumber, 4);
    }
}

TEST(ScriptStore, LineOfExactlyTheLimitDoesNotShiftTheNumbersAfterIt)
{
    ScriptStore store;
    store.LoadScriptText(std::string(16384, 'a') + "\nnext");
    ASSERT_EQ(store.MainCount(), 2);
    EXPECT_EQ(store.MainLine(2)->lineNumber, 2);
}

TEST(ScriptStore, FindLabelTakesTheFirstWholeLineMatchIgnoringCase)
{
    ScriptStore store;
    store.LoadScriptText("Start: x\nSTART:\nstart:\nÄ:\n");
    EXPECT_EQ(store.FindLabel("start"), 2);
    EXPECT_EQ(store.FindLabel("Start"), 2);
    EXPECT_EQ(store.FindLabel("missing"), 0);
    EXPECT_EQ(store.FindLabel("Ä"), 4);
}

TEST(ScriptStore, GetMainLinePastTheEndLeavesOutputsAlone)
{
    ScriptStore store;
    store.LoadScriptText("one\ntwo");
    // Sentinel values show that a failing GetMainLine writes neither output. The call with index 0
    // then returns the first line.
    std::string text = "unchanged";
    int number = -7;
    EXPECT_FALSE(store.GetMainLine(3, text, number));
    EXPECT_EQ(text, "unchanged");
    EXPECT_EQ(number, -7);
    EXPECT_TRUE(store.GetMainLine(0, text, number));
    EXPECT_EQ(text, "one");
}

TEST(ScriptStore, EmptyAndBlankTextsLeaveBothSectionsEmpty)
{
    // Text that is empty, only breaks, only blanks or only a comment stores nothing in either
    // section.
    for (const char* text : {"", "\n\n", " \t ", ";only a comment"}) {
        ScriptStore store;
        store.LoadScriptText(text);
        EXPECT_EQ(store.MainCount() + store.AdlibCount(), 0) << text;
    }
}

}  // namespace
}  // namespace pivral
