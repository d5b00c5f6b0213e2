// Commands that read or change system-wide settings.
#include <windows.h>

#include "commands.h"
#include "report.h"

// Prints the foreground lock timeout; with --set N, sets N afterwards the way
// the runner does (SPIF_SENDCHANGE only: broadcast, not saved in the profile).
int ForegroundLockCommand(const Options& options) {
  DWORD value = 0;
  if (!SystemParametersInfoA(SPI_GETFOREGROUNDLOCKTIMEOUT, 0, &value, 0)) {
    ReportError("SPI_GETFOREGROUNDLOCKTIMEOUT failed");
    return 1;
  }
  Report("fglock", static_cast<long long>(value));
  if (!options.Has("set")) return 0;
  DWORD wanted = static_cast<DWORD>(options.Number("set", 0));
  if (!SystemParametersInfoA(SPI_SETFOREGROUNDLOCKTIMEOUT, 0,
                             reinterpret_cast<PVOID>(static_cast<UINT_PTR>(wanted)), SPIF_SENDCHANGE)) {
    ReportError("SPI_SETFOREGROUNDLOCKTIMEOUT failed");
    return 1;
  }
  Report("fglock.set", static_cast<long long>(wanted));
  return 0;
}

int OsVersionCommand(const Options&) {
  OSVERSIONINFOA version = {};
  version.dwOSVersionInfoSize = sizeof version;
  if (!GetVersionExA(&version)) {
    ReportError("GetVersionExA failed");
    return 1;
  }
  Report("os.major", static_cast<long long>(version.dwMajorVersion));
  Report("os.minor", static_cast<long long>(version.dwMinorVersion));
  Report("os.build", static_cast<long long>(version.dwBuildNumber));
  Report("os.platform", static_cast<long long>(version.dwPlatformId));
  Report("taskbar", FindWindowA("Shell_TrayWnd", nullptr) ? 1 : 0);
  return 0;
}
