#pragma once
// Exit codes of the runner's own failures, as opposed to a script's EXIT.

namespace pivral::shell {

// The runner could not set up its windows or ran out of memory: the run
// must not look like a script that ran and ended well.
constexpr int kRunnerFailedExitCode = 1;

// An unattended run that a script error ended (the error is in the log, no
// box was shown) exits with kUnattendedErrorExitCode, 70, defined beside
// the run report in unattended/run_options.h.

}  // namespace pivral::shell
