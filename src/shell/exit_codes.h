#pragma once
// Exit codes of the runner's own failures, as opposed to a script's EXIT.

namespace pivral::shell {

// The runner could not set up its windows or ran out of memory: the run
// must not look like a script that ran and ended well.
constexpr int kRunnerFailedExitCode = 1;

}  // namespace pivral::shell
