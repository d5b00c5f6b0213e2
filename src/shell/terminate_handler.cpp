// The runner's std::terminate handler.
//
// libstdc++'s default handler prints the type of the escaping exception to
// stderr, which a GUI program does not have, and drags in the C++ name
// demangler to do so: some 40 KB of the runner. Defining the handler here
// replaces the library's. It aborts, so the SIGABRT guard of the foreground
// lock timeout still runs.
#include <cstdlib>

namespace __gnu_cxx {

void __verbose_terminate_handler()
{
    std::abort();
}

}  // namespace __gnu_cxx
