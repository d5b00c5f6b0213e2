#include "core/window_search.h"

#include "base/text.h"
#include "core/variables.h"

namespace pivral {

namespace {

// One walk over the windows; EnumWindows hands it to each callback.
struct Walk {
    Platform& platform;
    const Interpreter::WindowSearch& search;
    WindowHandle found = kNoWindow;
    bool textFound = false;
};

bool TitlePasses(const Interpreter::WindowSearch& search, const std::string& title)
{
    if (search.title.empty()) return true;
    switch (search.matchMode) {
    case 1: return title.compare(0, search.title.size(), search.title) == 0;
    case 2: return title.find(search.title) != std::string::npos;
    default: return false;
    }
}

bool ChildTextTest(WindowHandle child, void* context)
{
    auto& walk = *static_cast<Walk*>(context);
    if (!walk.platform.IsWindowVisible(child) && !walk.search.detectHiddenText) return true;
    walk.textFound = walk.platform.GetWindowText(child, kMaxText).find(walk.search.text) != std::string::npos;
    return !walk.textFound;
}

bool HoldsText(Walk& walk, WindowHandle window)
{
    if (walk.search.text.empty()) return true;
    walk.textFound = false;
    walk.platform.EnumChildWindows(window, ChildTextTest, &walk);
    return walk.textFound;
}

bool MatchTopLevelWindow(WindowHandle window, void* context)
{
    auto& walk = *static_cast<Walk*>(context);
    if (!walk.platform.IsWindowVisible(window) && !walk.search.detectHiddenText) return true;
    if (!TitlePasses(walk.search, walk.platform.GetWindowText(window, kMaxText))) return true;
    if (!HoldsText(walk, window)) return true;
    walk.found = window;
    return false;
}

}  // namespace

void SetWindowSpec(Interpreter::WindowSearch& search, const std::string& line, std::size_t& position)
{
    if (ReadParameter(',', line, search.title, position)) {
        ReadParameter(',', line, search.text, position);
    } else {
        search.text.clear();
    }
}

WindowHandle FindMatchingWindow(Platform& platform, const Interpreter::WindowSearch& search)
{
    Walk walk{platform, search};
    platform.EnumWindows(MatchTopLevelWindow, &walk);
    return walk.found;
}

}  // namespace pivral
