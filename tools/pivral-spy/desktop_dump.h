#pragma once
// Writes the current desktop in pivral-sim's desktop-file format, so a real
// desktop replays in the simulator: every top-level window (hidden ones too)
// with its title, class and control texts in the order matching reads them,
// and the foreground window.
#include <string>

#include "window_facts.h"

namespace pivral::spy {

// Windows are named w1, w2, ... from the bottom of the Z order up, because
// each window the file declares goes on top. A title or text loses its line
// breaks (the format is line-based) and its blanks at either end (the reader
// trims them). The runner's own windows are left out: the runner that
// replays the file has its own.
std::string DumpDesktop(Platform& platform, const ClassNameReader& classNameOf);

}  // namespace pivral::spy
