#pragma once
// Runs the built pivral-sim as a user would, for the tool tests.
#include <fstream>
#include <string>

#include "support/run_command.h"

namespace pivral::test {

using SimOutcome = CommandOutcome;

inline std::string WriteTemp(const std::string& name, const std::string& content)
{
    const std::string path = ::testing::TempDir() + name;
    std::ofstream(path, std::ios::binary) << content;
    return path;
}

inline SimOutcome RunSim(const std::string& arguments)
{
    return RunCommand(std::string(PIVRAL_BINARY_DIR) + "/pivral-sim " + arguments);
}

}  // namespace pivral::test
