/*
 * Fill reads the version record once and derives the platform flags from it; Numbers passes on the
 * NT flag with the major and minor version.
 */
#include "shell/os_version.h"

namespace pivral::shell {

void OsVersion::Fill()
{
    // Zeroed first, so a failed call leaves is9x and is95 set.
    record = OSVERSIONINFOA{};
    record.dwOSVersionInfoSize = sizeof record;  // 148
    ::GetVersionExA(&record);
    isNT = record.dwPlatformId == VER_PLATFORM_WIN32_NT;
    is9x = !isNT;
    is2000 = isNT && record.dwMajorVersion == 5 && record.dwMinorVersion == 0;
    isXP = isNT && record.dwMajorVersion == 5 && record.dwMinorVersion != 0;
    is95 = is9x && record.dwMinorVersion == 0;
    is98 = is9x && record.dwMinorVersion == 10;
}

OsVersionNumbers OsVersion::Numbers() const
{
    return OsVersionNumbers{isNT, record.dwMajorVersion, record.dwMinorVersion};
}

}  // namespace pivral::shell
