/*
 * Implements the shared text rules: trimming that counts only space and tab as blanks, case
 * folding limited to ASCII letters, number reading that never fails but wraps, plain decimal
 * writing, and saturating addition.
 */
#include "base/text.h"

#include <charconv>
#include <limits>

namespace pivral {

namespace {
bool IsBlank(char c) { return c == ' ' || c == '\t'; }
// ReadNumber skips more than blanks: space and every byte from tab through carriage return (tab,
// line feed, vertical tab, form feed, return).
bool IsSpace(char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }
}  // namespace

void TrimBlanks(std::string& text)
{
    std::size_t end = text.size();
    while (end > 0 && IsBlank(text[end - 1])) --end;
    std::size_t begin = 0;
    while (begin < end && IsBlank(text[begin])) ++begin;
    // With nothing to cut in front, resizing drops the trailing blanks without building a new
    // string.
    if (begin == 0) {
        text.resize(end);
    } else {
        text.assign(text, begin, end - begin);
    }
}

bool EqualsIgnoringCase(std::string_view a, std::string_view b)
{
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (FoldAscii(a[i]) != FoldAscii(b[i])) return false;
    }
    return true;
}

std::string FoldedAscii(std::string_view text)
{
    std::string folded(text);
    for (char& c : folded) c = FoldAscii(c);
    return folded;
}

std::string UpperAscii(std::string_view text)
{
    std::string upper(text);
    for (char& c : upper) c = UpperAscii(c);
    return upper;
}

std::int32_t ReadNumber(std::string_view text)
{
    const char* p = text.data();
    const char* const end = p + text.size();
    while (p != end && IsSpace(*p)) ++p;
    bool negative = false;
    if (p != end && (*p == '+' || *p == '-')) {
        negative = *p == '-';
        ++p;
    }
    std::uint32_t value = 0;  // unsigned, so that overflow wraps by definition
    for (; p != end; ++p) {
        // Bytes below '0' wrap to large unsigned values, so the one test below stops on every
        // non-digit; "12ab" reads as 12.
        const auto digit = static_cast<std::uint32_t>(static_cast<unsigned char>(*p)) - '0';
        if (digit > 9) break;
        value = value * 10u + digit;
    }
    // Negating in unsigned arithmetic lets "-2147483648" come out as the int32 minimum, where
    // signed negation of the accumulated value would not fit.
    if (negative) value = 0u - value;
    return static_cast<std::int32_t>(value);
}

std::string FormatNumber(std::int64_t value)
{
    char digits[24];  // a sign and 19 digits at most
    const char* const end = std::to_chars(digits, digits + sizeof digits, value).ptr;
    return std::string(digits, static_cast<std::size_t>(end - digits));
}

std::int32_t SaturatingAdd(std::int32_t a, std::int64_t b)
{
    // For example, 2147483000 + 1000 gives 2147483647, and -5 + (-2147483647) gives -2147483648.
    std::int64_t sum = static_cast<std::int64_t>(a) + b;
    if (sum > std::numeric_limits<std::int32_t>::max()) return std::numeric_limits<std::int32_t>::max();
    if (sum < std::numeric_limits<std::int32_t>::min()) return std::numeric_limits<std::int32_t>::min();
    return static_cast<std::int32_t>(sum);
}

}  // namespace pivral
