#pragma once
// The whole program behind main(): parses the arguments, does the work and
// reports on the given streams. Returns the exit code (see command_line.h).
#include <cstdio>
#include <string>
#include <vector>

namespace pivralc {

int RunPivralc(const std::vector<std::string>& arguments, std::FILE* out, std::FILE* err);

}  // namespace pivralc
