#pragma once
// System calls that some supported systems lack, resolved once, at first
// use, from one list: a static import of any of them would keep the runner
// from starting where it is missing. A missing call is null.
#include "platform/win32/win32_api.h"

namespace pivral::win32 {

struct OptionalCalls {
    // user32 of the 95 family and NT 4 has none.
    BOOL(WINAPI* blockInput)(BOOL) = nullptr;
};

const OptionalCalls& GetOptionalCalls();

}  // namespace pivral::win32
