#pragma once
// Runs the built pivral-sim as a user would, for the tool tests.
#include <sys/wait.h>

#include <cstdio>
#include <fstream>
#include <string>

namespace pivral::test {

struct SimOutcome {
    int exitCode = -1;
    std::string output;  // stdout and stderr together
};

inline std::string WriteTemp(const std::string& name, const std::string& content)
{
    const std::string path = ::testing::TempDir() + name;
    std::ofstream(path, std::ios::binary) << content;
    return path;
}

inline SimOutcome RunSim(const std::string& arguments)
{
    const std::string command = std::string(PIVRAL_BINARY_DIR) + "/pivral-sim " + arguments + " 2>&1";
    SimOutcome outcome;
    FILE* pipe = popen(command.c_str(), "r");
    if (pipe == nullptr) return outcome;
    char buffer[4096];
    while (std::fgets(buffer, sizeof buffer, pipe) != nullptr) outcome.output += buffer;
    const int status = pclose(pipe);
    outcome.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return outcome;
}

}  // namespace pivral::test
