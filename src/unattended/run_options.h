#pragma once
// How a run reports itself: unattended or not, and where its trace goes.
// pivralc stores these in the packed program as an extra archive entry,
// which runners that do not know it simply never read; the environment
// can switch them on at run time.
#include <string>
#include <string_view>

#include "platform/platform.h"

namespace pivral {

// The archive entry that holds the stored options, one per line.
inline constexpr const char* kRunOptionsEntryName = ">PIVRAL OPTIONS<";
// The environment variables read at start.
inline constexpr const char* kUnattendedVariable = "PIVRAL_UNATTENDED";
inline constexpr const char* kTraceVariable = "PIVRAL_TRACE";
// The variable a script (or whoever starts it) sets to answer the next box
// of an unattended run; each box takes the answer and clears it.
inline constexpr const char* kBoxAnswerVariable = "PIVRAL_ANSWER";
// The exit code of an unattended run that a script error ended.
inline constexpr int kUnattendedErrorExitCode = 70;

struct RunOptions {
    bool unattended = false;
    std::string tracePath;  // empty: no trace
};

// The entry's text: "unattended" and "trace=PATH" lines.
std::string FormatRunOptions(const RunOptions& options);
// Unknown lines are ignored, so that newer options do not stop older runners.
RunOptions ParseRunOptions(std::string_view text);
// PIVRAL_UNATTENDED=1 switches unattended mode on; a non-empty PIVRAL_TRACE
// replaces the stored trace path.
void ApplyRunEnvironment(RunOptions& options, Platform& platform);

}  // namespace pivral
