#pragma once
// "Did you mean" for names the checker does not know: the closest name of a
// table, when it is close enough to be a slip of the keyboard.
#include <optional>
#include <string_view>

namespace pivralc {

// The closest of the command names, ignoring letter case; none when every
// name is too far from `word` (more than 2 edits, or half of its letters).
std::optional<std::string_view> SimilarCommandName(std::string_view word);

// The same for the key names a Send may put in braces.
std::optional<std::string_view> SimilarKeyName(std::string_view word);

}  // namespace pivralc
