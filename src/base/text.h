#pragma once
// Text rules shared by the whole interpreter: the size limits, blank trimming,
// ASCII-only letter-case folding, and the lenient reading and plain writing of
// 32-bit numbers.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace pivral {

// A line, parameter, variable value, window title or text holds at most this
// many characters; longer text is cut.
constexpr std::size_t kMaxText = 16384;

// Removes blanks (0x20) and tabs (0x09) at both ends; no other character
// counts as white space here.
void TrimBlanks(std::string& text);

// Folds A-Z only; other bytes are left alone whatever the code page.
inline char FoldAscii(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c + 32) : c; }
inline char UpperAscii(char c) { return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 32) : c; }
bool EqualsIgnoringCase(std::string_view a, std::string_view b);
// Orders texts as their folded forms compare (bytes unsigned), without
// building them: a map keyed by it finds any letter case of a name with no
// copy of the name.
struct LessIgnoringCase {
    using is_transparent = void;
    bool operator()(std::string_view a, std::string_view b) const
    {
        const std::size_t common = a.size() < b.size() ? a.size() : b.size();
        for (std::size_t i = 0; i < common; ++i) {
            const auto x = static_cast<unsigned char>(FoldAscii(a[i]));
            const auto y = static_cast<unsigned char>(FoldAscii(b[i]));
            if (x != y) return x < y;
        }
        return a.size() < b.size();
    }
};
std::string FoldedAscii(std::string_view text);
std::string UpperAscii(std::string_view text);

// Reads a number leniently: leading white space, an optional sign, decimal
// digits up to the first other character, accumulated in wrapping 32-bit
// arithmetic; no digits read as 0.
std::int32_t ReadNumber(std::string_view text);

// Writes a number in plain decimal, with a minus sign when negative.
std::string FormatNumber(std::int64_t value);

// A switch parameter is on exactly when it is "On" in any letter case.
inline bool ReadSwitch(std::string_view text) { return EqualsIgnoringCase(text, "On"); }

// Adds without leaving the 32-bit range: delays and counts saturate instead
// of wrapping into nonsense.
std::int32_t SaturatingAdd(std::int32_t a, std::int64_t b);

}  // namespace pivral
