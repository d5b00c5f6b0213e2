#pragma once
// The runner's two window classes.
#include "platform/win32/win32_api.h"

namespace pivral::shell {

constexpr const char* kMainWindowClass = "Pivral";
constexpr const char* kSplashWindowClass = "Pivral - Splash";

// False when either class cannot be registered.
bool RegisterWindowClasses(HINSTANCE instance);

}  // namespace pivral::shell
