#pragma once
// The facts the inspector shows of one top-level window, read through the
// platform seam so that the host tests read them from a simulated desktop.
#include <functional>
#include <string>
#include <vector>

#include "platform/platform.h"
#include "runner_view.h"

namespace pivral::spy {

// The seam has no call for a window's class (the runner never needs one):
// the caller supplies it.
using ClassNameReader = std::function<std::string(WindowHandle)>;

struct WindowFacts {
    WindowHandle handle = kNoWindow;
    std::string title;
    std::string className;
    WindowRect rect;
    bool visible = true;
    std::vector<ControlText> controls;
};

WindowFacts ReadWindowFacts(Platform& platform, WindowHandle window, const ClassNameReader& classNameOf);

// Titles and control texts on one line: each run of line breaks becomes one
// blank (formats the inspector writes are line-based).
std::string OnOneLine(const std::string& text);

}  // namespace pivral::spy
