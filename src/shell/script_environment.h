#pragma once
// Where the runner is, and the facts about itself and the system that it
// publishes to the script as environment variables.
#include <string>

#include "base/pseudo_random.h"
#include "platform/platform.h"
#include "shell/os_version.h"

namespace pivral::shell {

struct ExecutablePaths {
    std::string modulePath;  // as GetModuleFileNameA reports it; the archive is read from here
    std::string fullPath;    // GetFullPathNameA of modulePath
    std::string fileName;    // its file part: the tray tip, A_SCRIPTNAME
    std::string directory;   // up to the file part, with the trailing backslash
};

// Paths are read whole, however long: a 260-character buffer would cut a
// longer path silently and publish a wrong A_SCRIPTDIR. Empty modulePath when
// the system cannot tell (the load then fails with the load error box).
ExecutablePaths LocateExecutable();

// The working directory as the system reports it, read whole.
std::string CurrentDirectory();

// A_SCRIPTFULLPATH, A_SCRIPTNAME, A_SCRIPTDIR, A_WORKINGDIR, A_OSTYPE and
// A_OSVERSION, in that order.
void SetScriptEnvironment(const ExecutablePaths& paths, const std::string& workingDir,
                          const OsVersion& os);

// Seeds the one generator with the calendar seconds times the millisecond
// of the local time (a 32-bit product that wraps). Runs after the load,
// which reseeds the same generator while it reads the archive.
void SeedRandom(PseudoRandom& random, Platform& platform);

}  // namespace pivral::shell
