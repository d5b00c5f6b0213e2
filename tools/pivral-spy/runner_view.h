#pragma once
// What the runner sees of a window, computed by the runner's own code: the
// window matching that every WinWait uses and the MouseGetPos command itself.
// The inspector reaches the engine only through this file, so what it shows
// and copies is what a script will match, and a change to the engine's
// interface is met here alone.
#include <string>
#include <vector>

#include "platform/platform.h"

namespace pivral::spy {

// One control, as text matching reads it: every descendant of the window in
// the order the system enumerates them. A hidden control's text counts only
// after "DetectHiddenText, On".
struct ControlText {
    std::string text;
    bool visible = true;
};

std::vector<ControlText> ReadControlTexts(Platform& platform, WindowHandle window);

// The window that a script line such as "WinWait, Title, Text" finds first
// (title match mode 1, hidden text not detected); kNoWindow when none.
WindowHandle FindWindowForLine(Platform& platform, const std::string& line);

// The pointer position that "MouseGetPos, x, y" would store right now.
ScreenPoint MouseGetPos(Platform& platform);

}  // namespace pivral::spy
