#pragma once
// Text that comes from a script or an archive is shown on a terminal only
// after its control characters and non-ASCII bytes are escaped, so a hostile
// entry name cannot move the cursor, ring the bell or forge a line of output.
//
// The escaped form is reversible: --list prints a name with EscapeForDisplay,
// and --extract reads the name the user copies from it with UnescapeEntryName.
//   - a byte below 0x20, 0x7F or a byte from 0x80 up is written \xHH;
//   - a backslash followed by 'x' or 'X' is written \x5C, so that a name
//     holding the text "\x41" cannot be mistaken for an escape;
//   - every other byte is written as it is (Windows paths keep their
//     backslashes readable).
#include <cstddef>
#include <string>
#include <string_view>

namespace pivralc {

std::string EscapeForDisplay(std::string_view text);

// EscapeForDisplay, cut to about maxLength characters of the original with
// "..." after it: long script lines would bury the message that quotes them.
std::string QuoteForMessage(std::string_view text, std::size_t maxLength = 60);

// Turns every \xHH (two hex digits, either case) back into its byte; all
// other text, lone backslashes included, stays as it is.
std::string UnescapeEntryName(std::string_view text);

}  // namespace pivralc
