// Message boxes, the string table, and the runner's own windows, which the
// shell's main window provides through RunnerWindows.
#include "platform/win32/win32_platform.h"

namespace pivral::win32 {

int Win32Platform::MessageBox(WindowHandle owner, std::string_view text, std::string_view title,
                              unsigned style)
{
    return ::MessageBoxA(ToHwnd(owner), Terminated(text).c_str(), Terminated(title).c_str(), style);
}

std::string Win32Platform::LoadString(int id)
{
    // String table entries are at most 4096 characters on every system.
    char buffer[4097];
    const int got = ::LoadStringA(::GetModuleHandleA(nullptr), static_cast<UINT>(id), buffer,
                                  sizeof buffer);
    return got > 0 ? std::string(buffer, static_cast<std::size_t>(got)) : std::string();
}

WindowHandle Win32Platform::MainWindow() { return FromHwnd(MainHwnd()); }

WindowHandle Win32Platform::SplashWindow()
{
    return windows_ ? FromHwnd(windows_->SplashWindowHandle()) : kNoWindow;
}

void Win32Platform::AddTrayIcon()
{
    if (windows_)
        windows_->AddTrayIcon();
}

void Win32Platform::RemoveTrayIcon()
{
    if (windows_)
        windows_->RemoveTrayIcon();
}

void Win32Platform::ShowStatus(std::string_view text)
{
    if (windows_)
        windows_->ShowStatus(text);
}

void Win32Platform::CloseMainWindow()
{
    if (windows_)
        windows_->CloseMainWindow();
}

}  // namespace pivral::win32
