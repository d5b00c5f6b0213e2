// The keyboard operations of the seam, forwarded to the ANSI Win32 calls.
#include "platform/win32/win32_platform.h"

namespace pivral::win32 {

// The last argument, the extra information attached to the event, is always 0.
void Win32Platform::KeybdEvent(std::uint8_t virtualKey, std::uint8_t scanCode, unsigned flags)
{
    keybd_event(virtualKey, scanCode, flags, 0);
}

std::int16_t Win32Platform::VkKeyScan(char ch) { return VkKeyScanA(ch); }

unsigned Win32Platform::MapVirtualKey(unsigned virtualKey, unsigned mapType)
{
    return MapVirtualKeyA(virtualKey, mapType);
}

char Win32Platform::CharToOem(char ch)
{
    // The one character goes in as a terminated string; oem starts as the same character, so it
    // comes back unchanged if the call writes nothing.
    const char ansi[2] = {ch, '\0'};
    char oem[2] = {ch, '\0'};
    CharToOemA(ansi, oem);
    return oem[0];
}

std::uint32_t Win32Platform::OemKeyScan(char oemChar)
{
    // Going through unsigned char keeps characters above 0x7F from sign-extending: 0x81 reaches
    // the call as 0x0081, not 0xFF81.
    return ::OemKeyScan(static_cast<WORD>(static_cast<unsigned char>(oemChar)));
}

std::int16_t Win32Platform::GetKeyState(int virtualKey) { return ::GetKeyState(virtualKey); }

}  // namespace pivral::win32
