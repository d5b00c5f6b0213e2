#pragma once
// The command line of pivral-sim, parsed into what to run and how.
#include <cstdint>
#include <string>
#include <vector>

#include "core/startup_variables.h"

namespace pivralsim {

// The simulator's own exit statuses, as documented by --help. Any other
// status is the script's own exit code; the last line on stderr tells the
// two apart when they collide.
enum ExitCode : int {
    kExitNoAnswer = 123,     // a box found no usable --answer
    kExitTimeLimit = 124,    // --until was reached first
    kExitScriptError = 125,  // a script error ended the script
    kExitUsage = 126,        // bad command line, or a file that cannot be read
};

enum class Mode { Run, Help, Version };

struct Options {
    Mode mode = Mode::Run;
    std::string script;                   // SCRIPT
    std::vector<std::string> arguments;   // the ARGs after SCRIPT, verbatim
    std::string desktop;                  // --desktop, empty: none
    std::vector<std::string> answers;     // --answer, in order
    bool trace = false;                   // --trace
    std::int64_t until = -1;              // --until, negative: no limit
    // --script-path (default C:\Scripts\NAME.exe, NAME from SCRIPT's file
    // name), --working-dir, --os.
    pivral::StartupFacts startup;
};

struct ParsedCommandLine {
    bool ok = false;
    Options options;
    std::string error;  // when !ok: what is wrong, for a usage message
};

// `arguments` without the program name. Options come before SCRIPT; all
// that follows SCRIPT goes to the script.
ParsedCommandLine ParseCommandLine(const std::vector<std::string>& arguments);

const char* UsageText();
// "pivral-sim VERSION"
std::string VersionText();

}  // namespace pivralsim
