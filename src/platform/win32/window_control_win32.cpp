// Window state, foreground forcing and ending a window's program.
#include "platform/win32/scoped_handle.h"
#include "platform/win32/win32_platform.h"

namespace pivral::win32 {

bool Win32Platform::IsWindow(WindowHandle window) { return ::IsWindow(ToHwnd(window)) != FALSE; }

bool Win32Platform::IsIconic(WindowHandle window) { return ::IsIconic(ToHwnd(window)) != FALSE; }

bool Win32Platform::GetWindowRect(WindowHandle window, WindowRect& rect)
{
    // On failure rect is left as it was.
    RECT got;
    if (!::GetWindowRect(ToHwnd(window), &got))
        return false;
    rect = WindowRect{got.left, got.top, got.right, got.bottom};
    return true;
}

void Win32Platform::BringWindowToTop(WindowHandle window) { ::BringWindowToTop(ToHwnd(window)); }

bool Win32Platform::SetForegroundWindow(WindowHandle window)
{
    return ::SetForegroundWindow(ToHwnd(window)) != FALSE;
}

std::uint32_t Win32Platform::GetWindowThreadId(WindowHandle window)
{
    // Returns 0 when the window is not valid.
    return ::GetWindowThreadProcessId(ToHwnd(window), nullptr);
}

std::uint32_t Win32Platform::GetWindowProcessId(WindowHandle window)
{
    DWORD process = 0;
    // A failed lookup reports 0 rather than whatever the call left in process.
    if (::GetWindowThreadProcessId(ToHwnd(window), &process) == 0)
        return 0;
    return process;
}

std::uint32_t Win32Platform::GetCurrentThreadId() { return ::GetCurrentThreadId(); }

std::uint32_t Win32Platform::GetCurrentProcessId() { return ::GetCurrentProcessId(); }

// The two input states stay joined until this is called again with the same two ids and attach
// false.
void Win32Platform::AttachThreadInput(std::uint32_t thread, std::uint32_t toThread, bool attach)
{
    // Attaching a thread to itself fails harmlessly; the result is not needed.
    ::AttachThreadInput(thread, toThread, attach ? TRUE : FALSE);
}

bool Win32Platform::SendCloseMessage(WindowHandle window, int timeoutMilliseconds)
{
    // SMTO_ABORTIFHUNG returns at once for a window that is not responding. True means its
    // procedure returned within the timeout, not that the window is gone. A negative timeout
    // counts as 0.
    DWORD_PTR result = 0;
    return ::SendMessageTimeoutA(ToHwnd(window), WM_CLOSE, 0, 0, SMTO_ABORTIFHUNG,
                                 static_cast<UINT>(timeoutMilliseconds < 0 ? 0 : timeoutMilliseconds),
                                 &result) != 0;
}

bool Win32Platform::TerminateProcessById(std::uint32_t processId, std::uint32_t exitCode)
{
    // The handle is closed on both return paths; false when the process cannot be opened for
    // termination, for instance once it has ended.
    const ScopedHandle process(::OpenProcess(PROCESS_TERMINATE, FALSE, processId));
    return process.Get() != nullptr && ::TerminateProcess(process.Get(), exitCode) != FALSE;
}

}  // namespace pivral::win32
