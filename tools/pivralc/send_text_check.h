#pragma once
// Reads the text of a Send as the key sender will: {NAME} and {NAME COUNT}
// press a named key, a one-character name types that character, and a '{'
// that no '}' closes is typed as it is. Reports what the writer most likely
// did not mean; the runner itself never fails on such text.
#include <string>
#include <string_view>
#include <vector>

namespace pivralc {

// Warnings (already escaped for printing) about `text`, in text order.
std::vector<std::string> CheckSendText(std::string_view text);

}  // namespace pivralc
