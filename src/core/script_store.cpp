/*
 * Splits script text into trimmed, numbered lines. Lines after an [ADLIB] marker are kept apart
 * from the main lines, and each main label's 1-based index is recorded. Empty lines and lines
 * starting with ';' are dropped. Index lookups return a pointer into their section or null, and
 * FindLabel returns 0 for a missing label.
 */
#include "core/script_store.h"

#include "base/text.h"

namespace pivral {

namespace {
bool IsLineBreak(char c) { return c == '\r' || c == '\n'; }

ScriptLine MakeLine(int lineNumber, std::string text)
{
    const bool hasPercent = text.find('%') != std::string::npos;
    return ScriptLine{std::move(text), lineNumber, hasPercent, {}};
}

constexpr std::string_view kAdlibMarker = "[ADLIB]";
}  // namespace

void ScriptStore::LoadScriptText(std::string_view text)
{
    ClearScript();
    bool inAdlib = false;
    int lineNumber = 1;
    std::size_t position = 0;
    while (position < text.size()) {
        std::size_t end = position;
        while (end < text.size() && !IsLineBreak(text[end]) && end - position < kMaxText) ++end;
        // A line of exactly the limit that is followed by a break is whole;
        // only a line that goes on past the limit continues as the next line.
        const bool cutAtLimit = end < text.size() && !IsLineBreak(text[end]);
        std::string line(text.substr(position, end - position));
        position = end;
        TrimBlanks(line);
        // Every run of break characters ends just one line, so CRLF and empty lines add nothing to
        // the count: in "a\n\nb", b gets number 2. A line cut at the limit keeps the rest for the
        // next number.
        if (!cutAtLimit) {
            while (position < text.size() && IsLineBreak(text[position])) ++position;
        }
        // Only the first seven characters are compared, ignoring case. No marker leads back to
        // main lines.
        if (EqualsIgnoringCase(std::string_view(line).substr(0, kAdlibMarker.size()), kAdlibMarker)) {
            inAdlib = true;
        } else if (!line.empty() && line[0] != ';') {
            if (inAdlib) {
                AddAdlibLine(lineNumber, std::move(line));
            } else {
                AddMainLine(lineNumber, std::move(line));
            }
        }
        ++lineNumber;
    }
}

void ScriptStore::ClearScript()
{
    main_.clear();
    adlib_.clear();
    labels_.clear();
}

void ScriptStore::AddMainLine(int lineNumber, std::string text)
{
    // A label is a main line ending in ':'. Its key is the folded text with the colon, and its
    // value is the index the line gets once pushed. FindLabel folds the name and appends ':' to
    // match.
    if (!text.empty() && text.back() == ':') {
        labels_.emplace(FoldedAscii(text), static_cast<int>(main_.size()) + 1);  // keeps the first
    }
    main_.push_back(MakeLine(lineNumber, std::move(text)));
}

void ScriptStore::AddAdlibLine(int lineNumber, std::string text)
{
    adlib_.push_back(MakeLine(lineNumber, std::move(text)));
}

const ScriptLine* ScriptStore::LineAt(const std::vector<ScriptLine>& section, int index)
{
    if (section.empty() || index > static_cast<int>(section.size())) return nullptr;
    return &section[index < 1 ? 0 : static_cast<std::size_t>(index - 1)];
}

namespace {
bool CopyLine(const ScriptLine* line, std::string& text, int& lineNumber)
{
    if (line == nullptr) return false;
    text = line->text;
    lineNumber = line->lineNumber;
    return true;
}
}  // namespace

bool ScriptStore::GetMainLine(int index, std::string& text, int& lineNumber) const
{
    return CopyLine(MainLine(index), text, lineNumber);
}

bool ScriptStore::GetAdlibLine(int index, std::string& text, int& lineNumber) const
{
    return CopyLine(AdlibLine(index), text, lineNumber);
}

int ScriptStore::FindLabel(std::string_view name) const
{
    std::string key = FoldedAscii(name);
    key += ':';
    auto found = labels_.find(key);
    return found == labels_.end() ? 0 : found->second;
}

}  // namespace pivral
