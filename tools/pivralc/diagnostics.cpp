/*
 * Builds the single line for one diagnostic: the file name is escaped here, the message is
 * appended unchanged, and no line break is added.
 */
#include "diagnostics.h"

#include "display_text.h"

namespace pivralc {

std::string FormatDiagnostic(std::string_view fileName, const Diagnostic& diagnostic)
{
    std::string text = EscapeForDisplay(fileName);
    text += ':';
    text += std::to_string(diagnostic.lineNumber);
    text += diagnostic.severity == Severity::Error ? ": error: " : ": warning: ";
    text += diagnostic.message;
    return text;
}

}  // namespace pivralc
