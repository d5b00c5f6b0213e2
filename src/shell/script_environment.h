#pragma once
// Where the runner is and what the system reports at start-up: the facts
// behind the variables it publishes to the script (core/startup_variables.h).
#include <string>

#include "base/pseudo_random.h"
#include "core/startup_variables.h"
#include "platform/platform.h"
#include "shell/os_version.h"

namespace pivral::shell {

struct ExecutablePaths {
    std::string modulePath;  // as GetModuleFileNameA reports it; the archive is read from here
    ScriptLocation script;   // GetFullPathNameA of modulePath, with its file part (the tray tip)
};

// Paths are read whole, however long: a 260-character buffer would cut a
// longer path silently and publish a wrong A_SCRIPTDIR. Empty modulePath when
// the system cannot tell (the load then fails with the load error box).
ExecutablePaths LocateExecutable();

// What the start-up variables are made of, as the system reports it; the
// working directory is read whole.
StartupFacts ReadStartupFacts(const ExecutablePaths& paths, const OsVersion& os);

// Seeds the one generator with the calendar seconds times the millisecond
// of the local time (a 32-bit product that wraps). Runs after the load,
// which reseeds the same generator while it reads the archive.
void SeedRandom(PseudoRandom& random, Platform& platform);

}  // namespace pivral::shell
