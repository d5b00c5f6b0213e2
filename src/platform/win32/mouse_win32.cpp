// The mouse operations of the seam, forwarded to the Win32 calls.
#include "platform/win32/optional_calls.h"
#include "platform/win32/win32_platform.h"

namespace pivral::win32 {

void Win32Platform::MouseEvent(unsigned flags, int x, int y)
{
    // mouse_event takes DWORD coordinates; negative absolute values go on as
    // their two's complement, as the system expects.
    mouse_event(flags, static_cast<DWORD>(x), static_cast<DWORD>(y), 0, 0);
}

ScreenPoint Win32Platform::GetCursorPos()
{
    POINT point{};
    ::GetCursorPos(&point);
    return ScreenPoint{point.x, point.y};
}

bool Win32Platform::BlockInput(bool block)
{
    const auto blockInput = GetOptionalCalls().blockInput;
    if (blockInput == nullptr) return false;
    blockInput(block ? TRUE : FALSE);
    return true;
}

}  // namespace pivral::win32
