#pragma once
// Builds a compiled script: a copy of the runner with an archive appended
// that holds the script as the entry ">PIVRAL SCRIPT<" and every file its
// FileInstall lines name, under the name the line gives it.
//
// The output depends only on the inputs (no time stamps; entries in the order
// the script first names them), and it appears only when complete: the build
// goes to a temporary file beside the output that is renamed into place.
#include <string>
#include <vector>

#include "unattended/run_options.h"

namespace pivralc {

inline constexpr const char* kScriptEntryName = ">PIVRAL SCRIPT<";
inline constexpr const char* kArchiveHeaderText = "Pivral 0.1";

struct PackRequest {
    std::string scriptPath;
    std::string runnerPath;
    std::string outputPath;
    bool force = false;  // build even when the check finds script errors
    pivral::RunOptions runOptions;  // stored as an entry of their own when any is set
};

enum class PackStatus {
    Built,
    ScriptErrors,  // the check found errors (without force), or a FileInstall file is missing
    BadRequest,    // the output would replace the script or the runner
    Failed,        // a file could not be read or written
};

struct PackOutcome {
    PackStatus status = PackStatus::Failed;
    std::vector<std::string> messages;  // diagnostics and errors, one line each, ready to print
    int entryCount = 0;                 // entries written, the script included
};

PackOutcome PackScript(const PackRequest& request);

}  // namespace pivralc
