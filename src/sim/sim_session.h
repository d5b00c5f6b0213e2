#pragma once
// A whole run of a script on the simulated desktop: the runner's start-up
// (arguments published, the first tick armed), then the main window's timer
// loop on the virtual clock until the script ends.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "base/pseudo_random.h"
#include "core/interpreter.h"
#include "core/startup_variables.h"
#include "core/script_store.h"
#include "input/key_sender.h"
#include "platform/sim/sim_platform.h"
#include "registry/all_commands.h"

namespace pivral {

// The facts the simulated runner publishes as its start-up variables unless
// told otherwise: a script at C:\Scripts\script.exe started from C:\ on
// Windows XP (NT 5.1).
inline StartupFacts SimulatedStartup()
{
    return StartupFacts{"C:\\Scripts\\script.exe", "C:\\", OsVersionNumbers{true, 5, 1}};
}

class SimSession {
public:
    // NoAnswer: a script box found no scripted answer (see
    // SimPlatform::NoAnswerReason); the script was ended there.
    enum class Outcome { Ended, TimeLimit, NoAnswer };

    explicit SimSession(std::string_view scriptText, const std::vector<std::string>& arguments = {},
                        const StartupFacts& startup = SimulatedStartup());
    // The platform calls back into this session.
    SimSession(const SimSession&) = delete;
    SimSession& operator=(const SimSession&) = delete;

    // Runs until the script ends, or until the virtual clock would pass
    // timeLimit milliseconds (negative: no limit).
    Outcome Run(std::int64_t timeLimit = -1);
    // Runs the ticks due up to the given virtual time.
    void RunUntil(std::int64_t time);
    // True once a script error has ended the script (its record is in
    // interpreter.error).
    bool ScriptErrorShown() const { return interpreter.error.has_value(); }

    SimPlatform platform;
    ScriptStore store;
    PseudoRandom random;
    KeySenderSettings keySender;
    Interpreter interpreter;

private:
    bool RunNextTimer(std::int64_t timeLimit);
};

}  // namespace pivral
