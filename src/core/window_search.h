#pragma once
// Finding a window by its title and by the text of its controls. Every window
// command, wait and adlib line finds its window this way.
#include <cstddef>
#include <string>

#include "core/interpreter.h"

namespace pivral {

// Reads the title and the optional text parameters into the search.
void SetWindowSpec(Interpreter::WindowSearch& search, const std::string& line, std::size_t& position);

// Walks the top-level windows topmost first and returns the first whose title
// passes the match mode and whose controls hold the search text; kNoWindow
// when none does.
WindowHandle FindMatchingWindow(Platform& platform, const Interpreter::WindowSearch& search);

}  // namespace pivral
