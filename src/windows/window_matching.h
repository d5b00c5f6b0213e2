#pragma once
// Finding a window by its title and by the text of its controls. Every window
// command, wait and adlib line finds its window this way.
#include <cstddef>
#include <string>

namespace pivral {

class Interpreter;

// Reads the title and the optional text parameters into winTitle and winText.
void SetWindowSpec(Interpreter& interpreter, const std::string& line, std::size_t& position);

// Walks the top-level windows topmost first and stops at the first whose title
// passes the match mode and whose controls hold winText. Sets foundWindow and
// windowNotFound; returns windowNotFound (0 when a window matched).
int FindMatchingWindow(Interpreter& interpreter);

}  // namespace pivral
