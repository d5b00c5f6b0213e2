#pragma once
// The "WinWait, Title, Text" line the inspector copies for a window: the
// title and a control text written as a script must type them, chosen so
// that the runner's own matching finds this window with it.
#include <string>
#include <string_view>

#include "window_facts.h"

namespace pivral::spy {

// The text as one script parameter: backslash, comma and percent sign
// escaped, line breaks and tabs as \n, \r, \t.
std::string EscapeParameter(std::string_view text);

struct WinWaitLine {
    std::string line;
    bool findsWindow = false;  // the runner's matching finds this very window first
};

// Tries the title with each visible control text in the order matching reads
// them (a text is cut at its first line break and to 60 characters: a part of
// a control's text still matches it), then the title alone; takes the first
// line that finds the window. When none does (another window in front
// matches too), gives the first line tried, with findsWindow false.
WinWaitLine ChooseWinWaitLine(Platform& platform, const WindowFacts& window);

}  // namespace pivral::spy
