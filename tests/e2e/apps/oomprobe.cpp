// oomprobe: the runner's way out of an allocation failure, on its own. It
// clears the foreground lock timeout under the runner's guard, as the runner
// does at start, then asks for more memory than a 32-bit process can get.
// Built from the runner's own failure handling and with its flags, it shows
// what a runner that runs out of memory does: the lock is put back, an error
// box says so and the process exits with 1. Exit codes 3 and 4 mean the
// handling failed: a nothrow request did not give null, or a failed plain
// request came back.
#include <cstddef>
#include <new>

#include "shell/foreground_control.h"

namespace {

pivral::shell::ForegroundControl foregroundControl;

// More than the 2 GB of address space a 32-bit process has. Volatile, as is
// the result, so that the compiler cannot fold the requests away.
volatile std::size_t impossibleSize = 0x7FFFFFF0u;
void* volatile granted = nullptr;

}  // namespace

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int)
{
    foregroundControl.SaveAndClearForegroundLock();
    foregroundControl.Guard();
    granted = new (std::nothrow) char[impossibleSize];
    if (granted != nullptr)
        return 3;
    granted = ::operator new(impossibleSize);
    return 4;
}
