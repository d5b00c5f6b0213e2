#include "winwait_line.h"

#include <vector>

#include "base/text.h"

namespace pivral::spy {

namespace {

constexpr std::size_t kMaxTextPart = 60;

// The part of a text worth typing: up to its first line break and at most
// kMaxTextPart characters, without the blanks the line reader would trim.
std::string TypablePart(const std::string& text)
{
    std::string part = text.substr(0, text.find_first_of("\r\n"));
    if (part.size() > kMaxTextPart) part.resize(kMaxTextPart);
    TrimBlanks(part);
    return part;
}

std::string Compose(const std::string& title, const std::string& text)
{
    std::string line = "WinWait, " + EscapeParameter(title);
    if (!text.empty()) line += ", " + EscapeParameter(text);
    return line;
}

}  // namespace

std::string EscapeParameter(std::string_view text)
{
    std::string escaped;
    for (char c : text) {
        switch (c) {
        case '\\': escaped += "\\\\"; break;
        case ',': escaped += "\\,"; break;
        case '%': escaped += "\\%"; break;
        case '\n': escaped += "\\n"; break;
        case '\r': escaped += "\\r"; break;
        case '\t': escaped += "\\t"; break;
        default: escaped += c; break;
        }
    }
    return escaped;
}

WinWaitLine ChooseWinWaitLine(Platform& platform, const WindowFacts& window)
{
    // Title match mode 1 compares the start of the title: the part before a
    // line break, without trailing blanks, still matches.
    std::string title = window.title.substr(0, window.title.find_first_of("\r\n"));
    TrimBlanks(title);
    std::vector<std::string> candidates;
    for (const ControlText& control : window.controls) {
        const std::string part = control.visible ? TypablePart(control.text) : std::string();
        if (!part.empty()) candidates.push_back(Compose(title, part));
    }
    candidates.push_back(Compose(title, std::string()));
    for (const std::string& line : candidates) {
        if (FindWindowForLine(platform, line) == window.handle) return WinWaitLine{line, true};
    }
    return WinWaitLine{candidates.front(), false};
}

}  // namespace pivral::spy
