/*
 * Searches top-level windows for one whose title and control text match the interpreter's winTitle
 * and winText; the enumeration callbacks get the interpreter as context and report back through
 * its foundWindow and windowNotFound fields.
 */
#include "windows/window_matching.h"

#include "core/interpreter.h"
#include "core/text.h"
#include "core/variables.h"

namespace pivral {

namespace {

bool TitlePasses(const Interpreter& in, const std::string& title)
{
    // An empty winTitle passes every title; mode 1 wants a prefix ("Note" passes "Notepad"), mode
    // 2 a substring anywhere, and any other mode passes none.
    if (in.winTitle.empty()) return true;
    switch (in.titleMatchMode) {
    case 1: return title.compare(0, in.winTitle.size(), in.winTitle) == 0;
    case 2: return title.find(in.winTitle) != std::string::npos;
    default: return false;
    }
}

bool ChildTextTest(WindowHandle child, void* context)
{
    auto& in = *static_cast<Interpreter*>(context);
    if (in.platform.IsWindowVisible(child) || in.detectHiddenText) {
        if (in.platform.GetWindowText(child, kMaxText).find(in.winText) != std::string::npos) {
            // Returning false stops the child walk at the first control that holds winText.
            in.windowNotFound = 0;
            return false;
        }
    }
    return true;
}

// 0 when the candidate in foundWindow holds winText in one of its controls.
int WindowTextTest(Interpreter& in)
{
    if (in.winText.empty()) {
        in.windowNotFound = 0;
        return 0;
    }
    in.platform.EnumChildWindows(in.foundWindow, ChildTextTest, &in);
    return in.windowNotFound;
}

bool MatchTopLevelWindow(WindowHandle window, void* context)
{
    auto& in = *static_cast<Interpreter*>(context);
    if (!in.platform.IsWindowVisible(window) && !in.detectHiddenText) return true;
    const std::string title = in.platform.GetWindowText(window, kMaxText);
    in.foundWindow = window;
    if (!TitlePasses(in, title)) return true;
    // WindowTextTest returns 0 on a match, so this returns false and ends the top-level walk with
    // foundWindow on the matching window.
    return WindowTextTest(in) != 0;
}

}  // namespace

void SetWindowSpec(Interpreter& interpreter, const std::string& line, std::size_t& position)
{
    const bool noText = ExpandParams(',', line, interpreter.winTitle, position);
    if (noText) {
        interpreter.winText.clear();
    } else {
        ExpandParams(',', line, interpreter.winText, position);
    }
}

int FindMatchingWindow(Interpreter& interpreter)
{
    // Set before the walk because only a match clears it, so a 0 left by an earlier search would
    // otherwise read as a match.
    interpreter.windowNotFound = 1;
    interpreter.platform.EnumWindows(MatchTopLevelWindow, &interpreter);
    return interpreter.windowNotFound;
}

}  // namespace pivral
