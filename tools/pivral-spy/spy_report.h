#pragma once
// The text the inspector's window shows: the window under the pointer, the
// active window and the pointer as MouseGetPos reports it.
#include <string>

#include "window_facts.h"
#include "winwait_line.h"

namespace pivral::spy {

struct SpyView {
    WindowFacts pointed;        // the top-level window under the pointer
    std::string pointedControl; // the text of the control right under the pointer, if any
    WindowFacts active;         // the foreground window
    ScreenPoint mouse;          // MouseGetPos: relative to the active window
    WinWaitLine line;           // for the window under the pointer
    bool frozen = false;
};

// Lines end in "\r\n", as an edit control shows them.
std::string FormatReport(const SpyView& view);

}  // namespace pivral::spy
