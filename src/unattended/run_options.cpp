/*
 * Converts RunOptions to and from the line-per-option text of the stored archive entry, and lets
 * environment variables override the stored values at start. Only options that differ from their
 * defaults are written, so default options give an empty string.
 */
#include "unattended/run_options.h"

#include "base/text.h"

namespace pivral {

namespace {

constexpr std::string_view kUnattendedLine = "unattended";
constexpr std::string_view kTracePrefix = "trace=";

}  // namespace

std::string FormatRunOptions(const RunOptions& options)
{
    std::string text;
    if (options.unattended) {
        text += kUnattendedLine;
        text += '\n';
    }
    if (!options.tracePath.empty()) {
        text += kTracePrefix;
        text += options.tracePath;
        text += '\n';
    }
    return text;
}

RunOptions ParseRunOptions(std::string_view text)
{
    RunOptions options;
    while (!text.empty()) {
        const std::size_t end = text.find('\n');
        std::string_view line = text.substr(0, end);
        text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
        // A trailing CR is removed so that entries written with CR LF line ends still match.
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        if (line == kUnattendedLine)
            options.unattended = true;
        else if (line.substr(0, kTracePrefix.size()) == kTracePrefix)
            options.tracePath = std::string(line.substr(kTracePrefix.size()));
    }
    return options;
}

void ApplyRunEnvironment(RunOptions& options, Platform& platform)
{
    std::string value;
    if (platform.GetEnvironmentVariable(kUnattendedVariable, value)) {
        TrimBlanks(value);
        // Only "1" after trimming switches unattended mode on; any other value leaves the stored
        // setting, so the environment cannot switch it off.
        if (value == "1") options.unattended = true;
    }
    if (platform.GetEnvironmentVariable(kTraceVariable, value) && !value.empty())
        options.tracePath = value;
}

}  // namespace pivral
