#pragma once
// Runs a shell command line for the whole-program tests and collects what it
// printed (stdout and stderr together) and its exit code.
#include <sys/wait.h>

#include <cstdio>
#include <string>

namespace pivral::test {

struct CommandOutcome {
    int exitCode = -1;  // -1 when the command could not run or was killed
    std::string output;
};

inline CommandOutcome RunCommand(const std::string& command)
{
    CommandOutcome outcome;
    FILE* pipe = popen((command + " 2>&1").c_str(), "r");
    if (pipe == nullptr) return outcome;
    char buffer[4096];
    while (std::fgets(buffer, sizeof buffer, pipe) != nullptr) outcome.output += buffer;
    const int status = pclose(pipe);
    outcome.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return outcome;
}

}  // namespace pivral::test
