#include "platform/win32/optional_calls.h"

namespace pivral::win32 {

namespace {

template <typename Function>
void Resolve(const char* module, const char* name, Function& function)
{
    // The modules listed are linked statically, so they are loaded already.
    const HMODULE loaded = ::GetModuleHandleA(module);
    const FARPROC address = loaded != nullptr ? ::GetProcAddress(loaded, name) : nullptr;
    function = reinterpret_cast<Function>(reinterpret_cast<void*>(address));
}

// The list: each optional call with the module that may have it.
OptionalCalls ResolveAll()
{
    OptionalCalls calls;
    Resolve("user32.dll", "BlockInput", calls.blockInput);
    return calls;
}

}  // namespace

const OptionalCalls& GetOptionalCalls()
{
    static const OptionalCalls calls = ResolveAll();
    return calls;
}

}  // namespace pivral::win32
