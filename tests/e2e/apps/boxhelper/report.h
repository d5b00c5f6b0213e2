// Output of the helper: one "key=value" per line, so the tests parse it with a
// split at the first '='. Values are escaped so that a line break inside a
// window text never breaks a line of the output.
#pragma once
#include <string>

// Escapes backslash, line feed, carriage return and tab as \\ \n \r \t and any
// other control character as \xHH.
std::string EscapeValue(const std::string& value);

void Report(const std::string& key, const std::string& value);
void Report(const std::string& key, long long value);

// A failure the tests should see in their message: "error=..." on stdout.
void ReportError(const std::string& message);
