#pragma once
// What the system reports about its version, read once at start-up.
#include "core/command_line.h"
#include "platform/win32/win32_api.h"

namespace pivral::shell {

struct OsVersion {
    OSVERSIONINFOA record{};
    bool isNT = false;
    bool is9x = false;
    bool isXP = false;    // NT 5.x but 5.0
    bool is2000 = false;  // NT 5.0
    bool is98 = false;    // 95 family, minor 10
    bool is95 = false;    // 95 family, minor 0

    void Fill();
    OsVersionNumbers Numbers() const;
};

}  // namespace pivral::shell
