/*
 * Removes each %...% reference from a line and records the offset in the remaining text where it
 * stood, so checkers can tell which fields may read differently at run time.
 */
#include "static_expansion.h"

#include "base/text.h"

namespace pivralc {

bool StaticLine::HasReferenceIn(std::size_t begin, std::size_t end, bool ranToEnd) const
{
    for (std::size_t offset : references) {
        if (offset >= begin && (offset < end || (ranToEnd && offset == end))) return true;
    }
    return false;
}

bool StaticLine::HasAnyReferenceFrom(std::size_t begin) const
{
    for (std::size_t offset : references) {
        if (offset >= begin) return true;
    }
    return false;
}

// Mirrors the runner's ExpandVariables step by step; only the value differs.
bool ExpandStatically(std::string_view line, StaticLine* out)
{
    out->text.clear();
    out->references.clear();
    bool escaped = false;
    // The loop stops once text reaches kMaxText, so references past the cut are neither recorded
    // nor tested for a closing sign.
    for (std::size_t i = 0; i < line.size() && out->text.size() < pivral::kMaxText; ++i) {
        const char c = line[i];
        if (c == '%' && !escaped) {
            const std::size_t close = line.find('%', i + 1);
            if (close == std::string_view::npos) return false;
            out->references.push_back(out->text.size());
            i = close;
        } else {
            out->text += c;
            // A backslash before '%' makes the sign literal and stays in text. A doubled backslash
            // cancels itself, so in \\%A% the reference still opens.
            escaped = c == '\\' && !escaped;
        }
    }
    return true;
}

}  // namespace pivralc
