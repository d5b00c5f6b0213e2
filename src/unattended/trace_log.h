#pragma once
// The trace of a run: one line per executed script line and per wait and box
// event, each with the milliseconds since the run started. Every line is
// appended and the file closed again at once, so a crash loses at most the
// line being written. A run adds at most `limit` bytes; the last line then
// says that the limit was reached.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/platform.h"

namespace pivral {

inline constexpr std::size_t kTraceLimit = 16 * 1024 * 1024;

class TraceLog {
public:
    // An empty path traces nothing. scriptName names the run in the
    // message when the file cannot be written.
    TraceLog(Platform& platform, std::string path, std::string scriptName, std::size_t limit = kTraceLimit);

    bool Enabled() const { return !path_.empty() && !stopped_; }
    const std::string& Path() const { return path_; }
    void Line(int lineNumber, std::string_view text);
    void Event(std::string_view text);

private:
    void Write(std::string_view text);
    bool Append(const std::string& entry);

    Platform& platform_;
    std::string path_;
    std::string scriptName_;
    std::size_t limit_;
    std::size_t written_ = 0;
    std::uint32_t start_;
    bool stopped_ = false;
};

}  // namespace pivral
