#pragma once
// Finds, before the script runs, the faults the runner would only meet when
// a line executes: unknown command names, too few parameters, unclosed
// percent signs, jumps to labels that do not exist (or that sit in the adlib
// section, where jumps cannot reach), adlib lines without a window title and
// text. Every command on a line is checked, also the one an If-command guards.
// It also collects the files that FileInstall lines name, which the packer
// must carry in the archive.
//
// Parts of a line built from %NAME% references are not judged: their text is
// only known when the script runs. There is no flow analysis.
#include <string>
#include <string_view>
#include <vector>

#include "diagnostics.h"

namespace pivralc {

struct InstalledFile {
    int lineNumber = 0;
    std::string entryName;  // the first parameter exactly as the runner takes it
};

struct ScriptCheck {
    std::vector<Diagnostic> diagnostics;   // in line order
    std::vector<InstalledFile> installs;   // in line order, repeats included
};

ScriptCheck CheckScript(std::string_view scriptText);

}  // namespace pivralc
