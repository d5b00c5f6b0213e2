// What the runner does when the C++ library reports a failure.
//
// The runner is built without exceptions. The library's throwing helpers
// would bring in the standard exception classes and, with them, a second
// copy of the string code (some 50 KB together); defining the helpers here
// replaces the library's. Running out of memory ends the run the way
// every other fatal failure does: the foreground lock timeout is put back,
// a box says what happened, and the process exits with the failure code.
// The other helpers only fire on a fault in the runner itself (an index past
// the end of a string); they end the run in the same way, with their own text.
#include <cstdlib>
#include <new>

#include "base/messages.h"
#include "shell/exit_codes.h"
#include "shell/foreground_control.h"

namespace pivral::shell {

namespace {

// Literals, not string resources: nothing is loaded or allocated on the way
// out.
constexpr const char kOutOfMemoryText[] = "Out of memory: the script cannot go on.";
constexpr const char kInternalFaultText[] = "Internal error: the script cannot go on.";

[[noreturn]] void EndRun(const char* text)
{
    RestoreGuardedForegroundLock();
    const UINT style = MB_SETFOREGROUND | MB_SYSTEMMODAL | MB_ICONERROR;
    if (::MessageBoxA(nullptr, text, PIVRAL_TEXT_ERROR_TITLE, style) == 0) {
        // No box could be made (it needs memory too): the console, if any.
        DWORD written = 0;
        HANDLE errors = ::GetStdHandle(STD_ERROR_HANDLE);
        if (errors != nullptr && errors != INVALID_HANDLE_VALUE) {
            ::WriteFile(errors, text, static_cast<DWORD>(::lstrlenA(text)),
                        &written, nullptr);
            ::WriteFile(errors, "\r\n", 2, &written, nullptr);
        }
    }
    ::ExitProcess(kRunnerFailedExitCode);
}

[[noreturn]] void EndForLackOfMemory() { EndRun(kOutOfMemoryText); }

[[noreturn]] void EndForInternalFault() { EndRun(kInternalFaultText); }

}  // namespace

}  // namespace pivral::shell

// The replaceable allocation functions. The library's throwing forms raise
// std::bad_alloc themselves, and its nothrow forms catch it; here the
// throwing forms end the run and the nothrow forms return null, so a caller
// that asks for nothrow (the archive reader) still handles the failure
// itself. The library's operator delete frees with free(), which matches.
void* operator new(std::size_t size)
{
    void* block = std::malloc(size != 0 ? size : 1);
    if (block == nullptr)
        pivral::shell::EndForLackOfMemory();
    return block;
}

void* operator new[](std::size_t size) { return ::operator new(size); }

void* operator new(std::size_t size, const std::nothrow_t&) noexcept
{
    return std::malloc(size != 0 ? size : 1);
}

void* operator new[](std::size_t size, const std::nothrow_t&) noexcept
{
    return std::malloc(size != 0 ? size : 1);
}

namespace std {

void __throw_bad_alloc() { pivral::shell::EndForLackOfMemory(); }
void __throw_bad_array_new_length() { pivral::shell::EndForLackOfMemory(); }
void __throw_length_error(const char*) { pivral::shell::EndForLackOfMemory(); }

void __throw_bad_exception() { pivral::shell::EndForInternalFault(); }
void __throw_bad_cast() { pivral::shell::EndForInternalFault(); }
void __throw_bad_typeid() { pivral::shell::EndForInternalFault(); }
void __throw_bad_function_call() { pivral::shell::EndForInternalFault(); }
void __throw_logic_error(const char*) { pivral::shell::EndForInternalFault(); }
void __throw_domain_error(const char*) { pivral::shell::EndForInternalFault(); }
void __throw_invalid_argument(const char*) { pivral::shell::EndForInternalFault(); }
void __throw_out_of_range(const char*) { pivral::shell::EndForInternalFault(); }
void __throw_out_of_range_fmt(const char*, ...) { pivral::shell::EndForInternalFault(); }
void __throw_runtime_error(const char*) { pivral::shell::EndForInternalFault(); }
void __throw_range_error(const char*) { pivral::shell::EndForInternalFault(); }
void __throw_overflow_error(const char*) { pivral::shell::EndForInternalFault(); }
void __throw_underflow_error(const char*) { pivral::shell::EndForInternalFault(); }

}  // namespace std

namespace __gnu_cxx {

// std::terminate's handler. The library's prints the type of the escaping
// exception to a stderr that a GUI program lacks, and brings the name
// demangler (some 40 KB) to do so. Aborting keeps the SIGABRT guard of the
// foreground lock timeout in charge.
void __verbose_terminate_handler() { std::abort(); }

}  // namespace __gnu_cxx

// The library's string code is compiled with exceptions, so its cleanups name
// the personality routine, the unwinder and the catch helpers, which would
// bring some 35 KB of exception machinery into the file. Nothing in the
// runner throws (every helper above ends the run instead), so no landing pad
// is ever entered and these are never called; should one be, the run ends as
// on any internal fault.
extern "C" {

int __gxx_personality_v0(...) { pivral::shell::EndForInternalFault(); }
void _Unwind_Resume(void*) { pivral::shell::EndForInternalFault(); }
void* __cxa_begin_catch(void*) { pivral::shell::EndForInternalFault(); }
void __cxa_end_catch() { pivral::shell::EndForInternalFault(); }
void __cxa_rethrow() { pivral::shell::EndForInternalFault(); }

}  // extern "C"
