#include "unattended/trace_log.h"

#include <utility>

#include "base/text.h"

namespace pivral {

namespace {

constexpr std::string_view kLimitReached = "trace limit reached";

// A value with a line break would split one trace line into two.
std::string OneLine(std::string_view text)
{
    std::string line(text);
    for (char& ch : line)
        if (ch == '\r' || ch == '\n') ch = ' ';
    return line;
}

}  // namespace

TraceLog::TraceLog(Platform& platform, std::string path, std::string scriptName, std::size_t limit)
    : platform_(platform),
      path_(std::move(path)),
      scriptName_(std::move(scriptName)),
      limit_(limit),
      start_(platform.GetTickCount())
{
}

void TraceLog::Line(int lineNumber, std::string_view text)
{
    Write("line " + FormatNumber(lineNumber) + ": " + OneLine(text));
}

void TraceLog::Event(std::string_view text) { Write(OneLine(text)); }

void TraceLog::Write(std::string_view text)
{
    if (!Enabled()) return;
    // Unsigned difference: right across the tick count's wrap.
    const std::uint32_t elapsed = platform_.GetTickCount() - start_;
    const std::string stamp = FormatNumber(elapsed) + " ms  ";
    std::string entry = stamp;
    entry += text;
    entry += '\n';
    // Room is kept for the closing line, so the file ends by saying why.
    // The text mode write makes each line end CR LF: one byte more.
    const std::size_t closing = stamp.size() + kLimitReached.size() + 2;
    if (written_ + entry.size() + 1 + closing > limit_) {
        entry = stamp;
        entry += kLimitReached;
        entry += '\n';
        stopped_ = true;
    }
    if (Append(entry)) written_ += entry.size() + 1;
}

bool TraceLog::Append(const std::string& entry)
{
    if (platform_.AppendText(path_, entry)) return true;
    platform_.WriteStandardError(scriptName_ + ": cannot write the trace file " + path_ + "\n");
    stopped_ = true;
    return false;
}

}  // namespace pivral
