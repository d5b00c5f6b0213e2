#include "send_text_check.h"

#include "display_text.h"
#include "input/key_names.h"
#include "spelling.h"

namespace pivralc {

namespace {

std::string Quoted(std::string_view text) { return "'" + QuoteForMessage(text) + "'"; }

// The name part of a braced key: up to the first blank, as the sender splits it.
std::string_view KeyNameOf(std::string_view braced) { return braced.substr(0, braced.find(' ')); }

std::string UnknownKeyMessage(std::string_view name)
{
    std::string message = "unknown key name " + Quoted(name) + " in 'Send': it types only " +
                          Quoted(name.substr(0, 1));
    if (const auto similar = SimilarKeyName(name)) message += " (did you mean {" + QuoteForMessage(*similar) + "}?)";
    return message;
}

}  // namespace

std::vector<std::string> CheckSendText(std::string_view text)
{
    std::vector<std::string> warnings;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '{') continue;
        const std::size_t close = text.find('}', i + 1);
        if (close == std::string_view::npos) {
            warnings.push_back("'{' is never closed, so 'Send' types it as it is (write {{} for a brace)");
            break;  // every later brace is unclosed too
        }
        const std::string_view name = KeyNameOf(text.substr(i + 1, close - i - 1));
        // One character is the way to type a character the sender reads as
        // a prefix, such as {+} or {!}.
        if (name.size() > 1 && pivral::LookUpKeyName(name) == nullptr) warnings.push_back(UnknownKeyMessage(name));
        i = close;
    }
    return warnings;
}

}  // namespace pivralc
