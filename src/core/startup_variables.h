#pragma once
// The variables the runner publishes at start-up about itself and the
// system: A_SCRIPTFULLPATH, A_SCRIPTNAME, A_SCRIPTDIR, A_WORKINGDIR,
// A_OSTYPE and A_OSVERSION. Computed here from plain facts, so the runner
// (with what the system reports) and pivral-sim (with simulated facts)
// publish them by the same rules.
#include <string>

#include "core/command_line.h"
#include "platform/platform.h"

namespace pivral {

// A full path cut at its last separator, as GetFullPathNameA reports the
// file part.
struct ScriptLocation {
    std::string fullPath;
    std::string fileName;   // the file part
    std::string directory;  // up to the file part, with the trailing separator
};
ScriptLocation LocateScript(std::string fullPath);

struct StartupFacts {
    std::string scriptFullPath;  // the runner's executable, as a full path
    std::string workingDir;      // the current directory at start-up, as the system reports it
    OsVersionNumbers os;
};

// Sets the six variables, in the order above, through the platform's
// environment.
void SetScriptEnvironment(const StartupFacts& facts, Platform& platform);

}  // namespace pivral
