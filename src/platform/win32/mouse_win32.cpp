// The mouse operations of the seam, forwarded to the Win32 calls.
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
    // Looked up at run time: user32.dll of the 95 family and NT 4 has no
    // BlockInput, and a static import would keep the runner from starting.
    HMODULE user32 = LoadLibraryA("user32.dll");
    if (user32 == nullptr) return false;
    using BlockInputFunction = BOOL(WINAPI*)(BOOL);
    const FARPROC address = GetProcAddress(user32, "BlockInput");
    if (address != nullptr) {
        reinterpret_cast<BlockInputFunction>(reinterpret_cast<void*>(address))(block ? TRUE : FALSE);
    }
    FreeLibrary(user32);
    return address != nullptr;
}

}  // namespace pivral::win32
