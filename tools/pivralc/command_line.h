#pragma once
// The command line of pivralc, parsed into what to do.
#include <string>
#include <vector>

#include "unattended/run_options.h"

namespace pivralc {

// Exit codes, as documented by --help.
enum ExitCode : int {
    kExitOk = 0,            // done; --check found no errors (warnings allowed)
    kExitScriptErrors = 1,  // the script has errors, or a FileInstall file is missing
    kExitUsage = 2,         // the command line is wrong
    kExitFailure = 3,       // a file could not be read or written, or an archive is damaged
};

enum class Mode { Pack, Check, List, Extract, Run, Help, Version };

struct Options {
    Mode mode = Mode::Pack;
    std::string input;   // the script (Pack, Check) or the executable (List, Extract)
    std::string entry;   // Extract: the entry name as --list prints it
    std::string output;  // -o
    std::string runner;  // --runner
    bool force = false;  // --force
    pivral::RunOptions runOptions;  // --unattended, --trace: stored in the program
    std::vector<std::string> runArguments;  // --run: the script's arguments
};

struct ParsedCommandLine {
    bool ok = false;
    Options options;
    std::string error;  // when !ok: what is wrong, for a usage message
};

// `arguments` without the program name.
ParsedCommandLine ParseCommandLine(const std::vector<std::string>& arguments);

const char* UsageText();

}  // namespace pivralc
