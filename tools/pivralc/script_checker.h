#pragma once
// Finds, before the script runs, the faults the runner would only meet when
// a line executes: unknown command names, too few parameters, unclosed
// percent signs, jumps to labels that do not exist (or that sit in the adlib
// section, where jumps cannot reach), adlib lines without a window title and
// text. Every command on a line is checked, also the one an If-command guards.
// Warnings point at what the runner would take without complaint but not as
// meant: values (parameter_values_check.h) and the order lines run in
// (script_flow_check.h). It also collects the files that FileInstall lines
// name, which the packer must carry in the archive.
//
// Parts of a line built from %NAME% references are not judged: their text is
// only known when the script runs.
#include <string>
#include <string_view>
#include <vector>

#include "diagnostics.h"

namespace pivralc {

struct InstalledFile {
    int lineNumber = 0;
    std::string entryName;  // the first parameter exactly as the runner takes it
};

// A junk file can have a finding on each of millions of lines: only the
// first ones are kept, the rest counted.
inline constexpr std::size_t kMaxKeptDiagnostics = 500;

struct ScriptCheck {
    std::vector<Diagnostic> diagnostics;   // in line order, at most kMaxKeptDiagnostics
    int errorCount = 0;                    // every finding, kept or not
    int warningCount = 0;
    std::vector<InstalledFile> installs;   // in line order, repeats included

    bool hasErrors() const { return errorCount > 0; }
};

ScriptCheck CheckScript(std::string_view scriptText);

// "pivralc: N more findings (E errors) not shown", or "" when all are kept.
std::string UnkeptSummary(const ScriptCheck& check);

}  // namespace pivralc
