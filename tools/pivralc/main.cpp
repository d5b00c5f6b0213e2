// pivralc: builds, checks and inspects compiled Pivral scripts. All the work
// is in pivralc_lib; see pivralc_app.h.
#include <cstdio>
#include <string>
#include <vector>

#include "pivralc_app.h"

int main(int argc, char** argv)
{
    std::vector<std::string> arguments(argv + (argc > 0 ? 1 : 0), argv + argc);
    const int code = pivralc::RunPivralc(arguments, stdout, stderr);
    // A full disk or closed pipe on stdout is a failure too, not a success.
    if (std::fflush(stdout) != 0 && code == 0) return 3;
    return code;
}
