/*
 * Escapes bytes for terminal display and undoes that escaping for entry names. EscapeForDisplay
 * writes each byte either as itself or as \xHH through AppendHex. QuoteForMessage cuts the text
 * before escaping it. UnescapeEntryName turns each valid \xHH back into its byte, so a name
 * escaped here comes back byte for byte.
 */
#include "display_text.h"

namespace pivralc {

namespace {

bool NeedsHexEscape(unsigned char byte) { return byte < 0x20 || byte >= 0x7F; }

void AppendHex(std::string& out, unsigned char byte)
{
    static const char kDigits[] = "0123456789ABCDEF";
    out += "\\x";
    out += kDigits[byte >> 4];
    out += kDigits[byte & 0x0F];
}

int HexValue(char c)
{
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

}  // namespace

std::string EscapeForDisplay(std::string_view text)
{
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        const auto byte = static_cast<unsigned char>(text[i]);
        // A backslash is escaped only when an x or X follows it, e.g. "a\x41" becomes "a\x5Cx41",
        // which UnescapeEntryName turns back into "a\x41" rather than "aA".
        const bool backslashBeforeX =
            byte == '\\' && i + 1 < text.size() && (text[i + 1] == 'x' || text[i + 1] == 'X');
        if (NeedsHexEscape(byte) || backslashBeforeX) {
            AppendHex(out, byte);
        } else {
            out += static_cast<char>(byte);
        }
    }
    return out;
}

std::string QuoteForMessage(std::string_view text, std::size_t maxLength)
{
    // The cut counts bytes of the original, so the shown text can run well past maxLength once
    // bytes become \xHH.
    if (text.size() <= maxLength) return EscapeForDisplay(text);
    return EscapeForDisplay(text.substr(0, maxLength)) + "...";
}

std::string UnescapeEntryName(std::string_view text)
{
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        // The check i + 3 < size makes sure both hex digits exist; a backslash too near the end,
        // or one not followed by two hex digits, is copied as a plain byte.
        if (text[i] == '\\' && i + 3 < text.size() && (text[i + 1] == 'x' || text[i + 1] == 'X')) {
            const int high = HexValue(text[i + 2]);
            const int low = HexValue(text[i + 3]);
            if (high >= 0 && low >= 0) {
                out += static_cast<char>(high * 16 + low);
                i += 3;
                continue;
            }
        }
        out += text[i];
    }
    return out;
}

}  // namespace pivralc
