#pragma once
// Script variables and parameters. Every variable is an environment variable
// of the runner's process, except the clipboard and the read-only time and
// batch names, which are served first.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace pivral {

class Interpreter;

// The longest variable value read whole; a longer value reads as its first
// kMaxVariableValue characters.
constexpr std::size_t kMaxVariableValue = 16383;
// Read in place of clipboard text that the clipboard announced but would not give.
constexpr std::string_view kClipboardOverflow = "Pivral Clipboard overflow";

// Takes the next parameter from position: escapes resolved, up to the first
// unescaped separator (0: to the end of the line), blanks and tabs trimmed.
// Leaves position past the separator. Returns false when a separator was
// asked for and the line ended first.
bool ReadParameter(char separator, std::string_view line, std::string& parameter,
                   std::size_t& position);

// Replaces every %NAME% reference with the variable's value, escaping the
// value's backslashes, commas and percent signs so it stays one literal
// parameter. False, leaving the line unchanged, on an unclosed percent sign.
bool ExpandVariables(Interpreter& interpreter, std::string& line);

void GetVariable(Interpreter& interpreter, std::string_view name, std::string& value);
void SetVariable(Interpreter& interpreter, std::string_view name, std::string_view value);
void SetErrorLevel(Interpreter& interpreter, std::int64_t value);

}  // namespace pivral
