#pragma once
// What pivralc finds in a script, with the line number the runner's own error
// box would show for the same line.
#include <string>
#include <string_view>
#include <vector>

namespace pivralc {

enum class Severity { Warning, Error };

struct Diagnostic {
    int lineNumber = 0;
    Severity severity = Severity::Error;
    std::string message;  // already safe to print: script text in it is escaped
};

// "FILE:LINE: error: TEXT" or "FILE:LINE: warning: TEXT" (no line break).
std::string FormatDiagnostic(std::string_view fileName, const Diagnostic& diagnostic);

}  // namespace pivralc
