#include "shell/foreground_control.h"

#include <csignal>
#include <cstdlib>

namespace pivral::shell {

namespace {

// The handlers below have no way to receive an argument.
ForegroundControl* guarded = nullptr;
LPTOP_LEVEL_EXCEPTION_FILTER previousFilter = nullptr;

void RestoreGuarded()
{
    if (guarded)
        guarded->RestoreForegroundLock();
}

LONG WINAPI RestoreOnCrash(EXCEPTION_POINTERS* exception)
{
    RestoreGuarded();
    // Let the crash take its usual course (report, then termination).
    return previousFilter ? previousFilter(exception) : EXCEPTION_CONTINUE_SEARCH;
}

void RestoreOnAbort(int signalNumber)
{
    RestoreGuarded();
    std::signal(signalNumber, SIG_DFL);
    std::raise(signalNumber);
}

}  // namespace

void RestoreGuardedForegroundLock() { RestoreGuarded(); }

void ForegroundControl::SaveAndClearForegroundLock()
{
    OSVERSIONINFOA version{};
    version.dwOSVersionInfoSize = sizeof version;
    ::GetVersionExA(&version);
    const bool isNT = version.dwPlatformId == VER_PLATFORM_WIN32_NT;
    nt5OrLater = isNT && version.dwMajorVersion >= 5;
    win98OrLater = !isNT && version.dwMinorVersion >= 10;
    if (!nt5OrLater && !win98OrLater)
        return;
    if (!::SystemParametersInfoA(SPI_GETFOREGROUNDLOCKTIMEOUT, 0, &savedLockTimeout, 0))
        return;  // nothing saved, so nothing may be changed either
    // The value travels in the pointer argument. SPIF_SENDCHANGE alone: the
    // change is broadcast but never written to the user's profile, so even a
    // process that dies unguarded leaves no lasting damage past the session.
    ::SystemParametersInfoA(SPI_SETFOREGROUNDLOCKTIMEOUT, 0, nullptr, SPIF_SENDCHANGE);
    ::InterlockedExchange(&cleared_, 1);
}

void ForegroundControl::RestoreForegroundLock()
{
    if (::InterlockedExchange(&cleared_, 0) == 0)
        return;
    ::SystemParametersInfoA(SPI_SETFOREGROUNDLOCKTIMEOUT, 0,
                            reinterpret_cast<void*>(static_cast<UINT_PTR>(savedLockTimeout)),
                            SPIF_SENDCHANGE);
}

void ForegroundControl::Guard()
{
    guarded = this;
    previousFilter = ::SetUnhandledExceptionFilter(RestoreOnCrash);
    std::signal(SIGABRT, RestoreOnAbort);  // abort() and std::terminate
    std::atexit(RestoreGuarded);           // exit() from anywhere
}

}  // namespace pivral::shell
