#pragma once
// The runner expands %NAME% references in a whole line before it takes the
// command name and the parameters. At compile time the values are unknown, so
// the checker expands each reference to nothing and remembers where it stood:
// a field that held a reference may read differently when the script runs and
// is not judged. Commas never come from a value (the runner escapes them), so
// the field boundaries of the line are the same either way.
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace pivralc {

struct StaticLine {
    std::string text;                     // the line with every reference removed
    std::vector<std::size_t> references;  // offsets in text where a value would go

    // True when a reference stood in the field [begin, end): the characters
    // from begin up to the separator that ended the field. A field that ran
    // to the end of the line also owns a reference standing at its end.
    bool HasReferenceIn(std::size_t begin, std::size_t end, bool ranToEnd) const;
    bool HasAnyReferenceFrom(std::size_t begin) const;
};

// Expands as the runner does, escapes and its 16384-character cut included.
// False on an unclosed percent sign, where the runner's expansion fails.
bool ExpandStatically(std::string_view line, StaticLine* out);

}  // namespace pivralc
