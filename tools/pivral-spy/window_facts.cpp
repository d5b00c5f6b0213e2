/*
 * Reads one window's title, class, rectangle, visibility and control texts through the platform
 * seam. It also flattens text onto one line for the line-based formats.
 */
#include "window_facts.h"

#include "base/text.h"

namespace pivral::spy {

WindowFacts ReadWindowFacts(Platform& platform, WindowHandle window, const ClassNameReader& classNameOf)
{
    WindowFacts facts;
    facts.handle = window;
    // For kNoWindow only the handle is set, and callers test the handle before using the rest.
    if (window == kNoWindow) return facts;
    facts.title = platform.GetWindowText(window, kMaxText);
    facts.className = classNameOf(window);
    platform.GetWindowRect(window, facts.rect);
    facts.visible = platform.IsWindowVisible(window);
    facts.controls = ReadControlTexts(platform, window);
    return facts;
}

std::string OnOneLine(const std::string& text)
{
    std::string line;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const bool lineBreak = text[i] == '\r' || text[i] == '\n';
        if (!lineBreak) line += text[i];
        else if (i + 1 == text.size() || (text[i + 1] != '\r' && text[i + 1] != '\n')) line += ' ';
    }
    return line;
}

}  // namespace pivral::spy
