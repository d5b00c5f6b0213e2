/*
 * Writes key=value lines to stdout, escaping string values and flushing after each line so the
 * output is seen at once.
 */
#include "report.h"

#include <cstdio>

std::string EscapeValue(const std::string& value) {
  std::string out;
  // Unsigned char keeps bytes from 0x80 up out of the control test, so they pass through
  // unchanged.
  for (unsigned char c : value) {
    switch (c) {
      case '\\': out += "\\\\"; break;
      case '\n': out += "\\n"; break;
      case '\r': out += "\\r"; break;
      case '\t': out += "\\t"; break;
      default:
        // Other control bytes and DEL become \xHH: byte 1 prints as \x01.
        if (c < 0x20 || c == 0x7f) {
          char hex[8];
          std::snprintf(hex, sizeof hex, "\\x%02x", c);
          out += hex;
        } else {
          out += static_cast<char>(c);
        }
    }
  }
  return out;
}

void Report(const std::string& key, const std::string& value) {
  std::printf("%s=%s\n", key.c_str(), EscapeValue(value).c_str());
  std::fflush(stdout);
}

void Report(const std::string& key, long long value) {
  std::printf("%s=%lld\n", key.c_str(), value);
  std::fflush(stdout);
}

void ReportError(const std::string& message) { Report("error", message); }
