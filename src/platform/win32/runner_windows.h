#pragma once
// What the Win32 platform needs from the runner's own windows. The shell's
// main window implements it; the platform holds it through this interface so
// that the platform library does not depend on the shell, and so that before
// the windows exist (while the script is loaded) the platform simply has
// none attached.
#include <string_view>

#include "platform/win32/win32_api.h"

namespace pivral::win32 {

class RunnerWindows {
public:
    virtual HWND MainWindowHandle() const = 0;
    virtual HWND SplashWindowHandle() const = 0;
    virtual void AddTrayIcon() = 0;
    virtual void RemoveTrayIcon() = 0;
    virtual void ShowStatus(std::string_view text) = 0;
    virtual void CloseMainWindow() = 0;

protected:
    ~RunnerWindows() = default;
};

}  // namespace pivral::win32
