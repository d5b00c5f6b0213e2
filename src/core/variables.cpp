#include "core/variables.h"

#include <cstdint>

#include "base/text.h"
#include "core/interpreter.h"

namespace pivral {

namespace {

bool IsBlank(char c) { return c == ' ' || c == '\t'; }

// Where the plain text from position ends: at an escape, the separator, a
// NUL or the end of the line (separator 0: at the end).
std::size_t PlainRunEnd(std::string_view line, std::size_t position, char separator)
{
    while (position < line.size()) {
        const char c = line[position];
        if (c == '\\' || c == '\0' || c == separator) break;
        ++position;
    }
    return position;
}

}  // namespace

bool ReadParameter(char separator, std::string_view line, std::string& parameter,
                   std::size_t& position)
{
    const std::size_t end = line.size();
    // Leading blanks are trimmed anyway; skipping them here spares the trim a move.
    while (position < end && IsBlank(line[position])) ++position;
    const std::size_t first = PlainRunEnd(line, position, separator);
    if (first == end || line[first] != '\\') {
        // Most parameters hold no escape: they are the run without its trailing blanks.
        std::size_t last = first;
        while (last > position && IsBlank(line[last - 1])) --last;
        parameter.assign(line.data() + position, last - position);
        position = first;
        if (position == end || line[position] == '\0') return separator == '\0';
        ++position;  // the separator
        return true;
    }
    // The run before the first escape is known already.
    parameter.assign(line.data() + position, first - position);
    position = first;
    bool found = false;
    while (position < end) {
        // Copy the plain run up to the next escape, separator or end in one go.
        const std::size_t run = PlainRunEnd(line, position, separator);
        parameter.append(line.data() + position, run - position);
        position = run;
        if (position == end || line[position] == '\0') break;
        if (line[position] != '\\') {
            ++position;  // the separator
            found = true;
            break;
        }
        ++position;  // the backslash; one at the end of the line is dropped
        if (position == end || line[position] == '\0') break;
        switch (const char c = line[position++]) {
        case 'n': parameter += '\n'; break;
        case 'r': parameter += '\r'; break;
        case 't': parameter += '\t'; break;
        default: parameter += c; break;
        }
    }
    TrimBlanks(parameter);
    return separator == '\0' || found;
}

namespace {

// Appends up to the output limit; false once the output is full.
bool AppendLimited(std::string& out, char c)
{
    if (out.size() >= kMaxText) return false;
    out += c;
    return true;
}

void AppendEscapedValue(std::string& out, std::string_view value)
{
    for (char c : value) {
        if (c == '\\' || c == ',' || c == '%') {
            if (!AppendLimited(out, '\\')) return;
        }
        if (!AppendLimited(out, c)) return;
    }
}

// At least two digits, a leading zero below 10 ("07"), as the clock
// variables show them.
std::string TwoDigits(int value)
{
    const std::int64_t magnitude = value < 0 ? -static_cast<std::int64_t>(value) : value;
    std::string text = value < 0 ? "-" : "";
    if (magnitude < 10) text += '0';
    return text + FormatNumber(magnitude);
}

// The read-only names, looked up before the environment.
bool GetSpecialVariable(Interpreter& interpreter, std::string_view name, std::string& value)
{
    if (name.size() < 5) return false;  // shorter than every read-only name
    if (EqualsIgnoringCase(name, "CLIPBOARD")) {
        Platform& platform = interpreter.platform;
        if (platform.IsClipboardTextAvailable() && !platform.GetClipboardText(value, kMaxText)) {
            value = kClipboardOverflow;
        }
        return true;
    }
    if (EqualsIgnoringCase(name, "A_NUMBATCHLINES")) {
        value = FormatNumber(interpreter.settings.batchLines);
        return true;
    }
    if (!EqualsIgnoringCase(name.substr(0, 2), "A_")) return false;
    const LocalTime now = interpreter.platform.GetLocalTime();
    const struct {
        std::string_view name;
        int value;
        bool twoDigits;
    } clock[] = {
        {"A_SEC", now.second, true},  {"A_MIN", now.minute, true},      {"A_HOUR", now.hour, true},
        {"A_MDAY", now.day, true},    {"A_MON", now.month, true},       {"A_YEAR", now.year, false},
        {"A_WDAY", now.weekDay + 1, false}, {"A_YDAY", now.yearDay, false},
    };
    for (const auto& entry : clock) {
        if (EqualsIgnoringCase(name, entry.name)) {
            value = entry.twoDigits ? TwoDigits(entry.value) : FormatNumber(entry.value);
            return true;
        }
    }
    return false;
}

}  // namespace

bool ExpandVariables(Interpreter& interpreter, std::string& line)
{
    // Most lines hold no reference; they need no copy.
    if (line.find('%') == std::string::npos) {
        if (line.size() > kMaxText) line.resize(kMaxText);
        return true;
    }
    std::string out;
    out.reserve(line.size());
    std::string value;
    bool escaped = false;
    for (std::size_t i = 0; i < line.size() && out.size() < kMaxText; ++i) {
        const char c = line[i];
        if (c == '%' && !escaped) {
            const std::size_t close = line.find('%', i + 1);
            if (close == std::string::npos) return false;
            GetVariable(interpreter, std::string_view(line).substr(i + 1, close - i - 1), value);
            AppendEscapedValue(out, value);
            i = close;
        } else {
            out += c;
            escaped = c == '\\' && !escaped;
        }
    }
    line = std::move(out);
    return true;
}

void GetVariable(Interpreter& interpreter, std::string_view name, std::string& value)
{
    value.clear();
    if (GetSpecialVariable(interpreter, name, value)) return;
    if (!interpreter.platform.GetEnvironmentVariable(name, value)) {
        value.clear();
    } else if (value.size() > kMaxVariableValue) {
        value.resize(kMaxVariableValue);
    }
}

void SetVariable(Interpreter& interpreter, std::string_view name, std::string_view value)
{
    if (EqualsIgnoringCase(name, "clipboard")) {
        interpreter.platform.SetClipboardText(value);
    } else {
        interpreter.platform.SetEnvironmentVariable(name, value);
    }
}

void SetErrorLevel(Interpreter& interpreter, std::int64_t value)
{
    interpreter.platform.SetEnvironmentVariable("ERRORLEVEL", FormatNumber(value));
}

}  // namespace pivral
