// The clock, standard error and screenshot that a trace and an unattended
// run use to tell afterwards what happened.
#include <string>
#include <vector>

#include "platform/win32/win32_platform.h"

namespace pivral::win32 {

namespace {

// A BMP's rows are padded to whole 4-byte words.
DWORD RowBytes(int width) { return (static_cast<DWORD>(width) * 3 + 3) & ~DWORD{3}; }

bool WriteAll(HANDLE file, const void* bytes, DWORD size)
{
    DWORD written = 0;
    return ::WriteFile(file, bytes, size, &written, nullptr) && written == size;
}

// The screen's pixels, bottom row first, as a BMP stores them.
bool CaptureScreen(int width, int height, std::vector<unsigned char>& pixels, BITMAPINFOHEADER& info)
{
    HDC screen = ::GetDC(nullptr);
    if (!screen) return false;
    HDC memory = ::CreateCompatibleDC(screen);
    HBITMAP bitmap = memory ? ::CreateCompatibleBitmap(screen, width, height) : nullptr;
    bool ok = false;
    if (bitmap) {
        HGDIOBJ previous = ::SelectObject(memory, bitmap);
        ok = ::BitBlt(memory, 0, 0, width, height, screen, 0, 0, SRCCOPY) != 0;
        ::SelectObject(memory, previous);
        info = BITMAPINFOHEADER{};
        info.biSize = sizeof info;
        info.biWidth = width;
        info.biHeight = height;  // positive: bottom-up
        info.biPlanes = 1;
        info.biBitCount = 24;
        info.biCompression = BI_RGB;
        info.biSizeImage = RowBytes(width) * static_cast<DWORD>(height);
        pixels.assign(info.biSizeImage, 0);
        ok = ok && ::GetDIBits(memory, bitmap, 0, static_cast<UINT>(height), pixels.data(),
                               reinterpret_cast<BITMAPINFO*>(&info), DIB_RGB_COLORS) == height;
        ::DeleteObject(bitmap);
    }
    if (memory) ::DeleteDC(memory);
    ::ReleaseDC(nullptr, screen);
    return ok;
}

}  // namespace

std::uint32_t Win32Platform::GetTickCount() { return ::GetTickCount(); }

void Win32Platform::WriteStandardError(std::string_view text)
{
    // A GUI program started from a console or with redirected output has a
    // handle here; one started from the desktop has none.
    HANDLE error = ::GetStdHandle(STD_ERROR_HANDLE);
    if (error == nullptr || error == INVALID_HANDLE_VALUE) return;
    WriteAll(error, text.data(), static_cast<DWORD>(text.size()));
}

bool Win32Platform::SaveScreenshot(std::string_view path)
{
    const int width = ::GetSystemMetrics(SM_CXSCREEN);
    const int height = ::GetSystemMetrics(SM_CYSCREEN);
    if (width <= 0 || height <= 0) return false;
    std::vector<unsigned char> pixels;
    BITMAPINFOHEADER info;
    if (!CaptureScreen(width, height, pixels, info)) return false;

    BITMAPFILEHEADER header{};
    header.bfType = 0x4D42;  // "BM"
    header.bfOffBits = sizeof header + sizeof info;
    header.bfSize = header.bfOffBits + info.biSizeImage;
    const std::string name(path);
    HANDLE file = ::CreateFileA(name.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                                FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) return false;
    const bool written = WriteAll(file, &header, sizeof header) && WriteAll(file, &info, sizeof info) &&
                         WriteAll(file, pixels.data(), info.biSizeImage);
    ::CloseHandle(file);
    if (!written) ::DeleteFileA(name.c_str());
    return written;
}

}  // namespace pivral::win32
