// The desktop's windows: enumeration, titles, showing, moving, messages.
#include <vector>

#include "platform/win32/win32_platform.h"

namespace pivral::win32 {

namespace {

struct EnumContext {
    WindowCallback callback;
    void* context;
};

BOOL CALLBACK ForwardWindow(HWND window, LPARAM param)
{
    auto* forward = reinterpret_cast<EnumContext*>(param);
    return forward->callback(FromHwnd(window), forward->context) ? TRUE : FALSE;
}

}  // namespace

WindowHandle Win32Platform::GetForegroundWindow()
{
    return FromHwnd(::GetForegroundWindow());
}

void Win32Platform::EnumWindows(WindowCallback callback, void* context)
{
    EnumContext forward{callback, context};
    ::EnumWindows(ForwardWindow, reinterpret_cast<LPARAM>(&forward));
}

void Win32Platform::EnumChildWindows(WindowHandle parent, WindowCallback callback, void* context)
{
    EnumContext forward{callback, context};
    ::EnumChildWindows(ToHwnd(parent), ForwardWindow, reinterpret_cast<LPARAM>(&forward));
}

bool Win32Platform::IsWindowVisible(WindowHandle window)
{
    return ::IsWindowVisible(ToHwnd(window)) != FALSE;
}

std::string Win32Platform::GetWindowText(WindowHandle window, int maxCount)
{
    if (maxCount <= 1)
        return std::string();
    // One buffer for every call: a window search reads the title of each
    // visible window on every poll, with no need for a new 16 KB block each
    // time. The fill keeps each call from seeing the text of the one before.
    std::vector<char>& buffer = titleBuffer_;
    buffer.assign(static_cast<std::size_t>(maxCount), '\0');
    const int got = ::GetWindowTextA(ToHwnd(window), buffer.data(), maxCount);
    // Some windows answer WM_GETTEXT with a length beyond what they copied;
    // trust neither and stop at the terminator inside the buffer.
    const int limit = got < 0 ? 0 : (got < maxCount ? got : maxCount - 1);
    buffer[static_cast<std::size_t>(limit)] = '\0';
    return std::string(buffer.data());
}

WindowHandle Win32Platform::FindWindow(std::string_view className, std::string_view title)
{
    const std::string cls = Terminated(className);
    const std::string text = Terminated(title);
    return FromHwnd(::FindWindowA(cls.empty() ? nullptr : cls.c_str(),
                                  text.empty() ? nullptr : text.c_str()));
}

void Win32Platform::PostMessage(WindowHandle window, unsigned message, std::uintptr_t wParam,
                                std::intptr_t lParam)
{
    ::PostMessageA(ToHwnd(window), message, static_cast<WPARAM>(wParam), static_cast<LPARAM>(lParam));
}

void Win32Platform::ShowWindow(WindowHandle window, int command)
{
    ::ShowWindow(ToHwnd(window), command);
}

void Win32Platform::SetWindowText(WindowHandle window, std::string_view text)
{
    ::SetWindowTextA(ToHwnd(window), Terminated(text).c_str());
}

void Win32Platform::MoveWindow(WindowHandle window, int x, int y, int width, int height)
{
    ::MoveWindow(ToHwnd(window), x, y, width, height, TRUE);
}

void Win32Platform::InvalidateWindow(WindowHandle window)
{
    ::InvalidateRect(ToHwnd(window), nullptr, TRUE);
}

int Win32Platform::ScreenWidth() { return ::GetSystemMetrics(SM_CXSCREEN); }

int Win32Platform::ScreenHeight() { return ::GetSystemMetrics(SM_CYSCREEN); }

}  // namespace pivral::win32
