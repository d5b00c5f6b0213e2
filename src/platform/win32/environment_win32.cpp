// Environment variables and the clipboard: the store of every script variable.
#include <cstring>
#include <vector>

#include "platform/win32/win32_platform.h"

namespace pivral::win32 {

namespace {

// A value of the longest a script keeps, and its terminator: most reads fit.
constexpr std::size_t kFirstValueBuffer = 16385;

}  // namespace

bool Win32Platform::GetEnvironmentVariable(std::string_view name, std::string& value)
{
    const std::string key = Terminated(name);
    // A value that does not fit is not copied at all: the call then returns
    // the size it needs, terminator included. Read it whole with a buffer of
    // that size (the value may change in between, hence the loop) and leave
    // any cutting to the caller, so a long value is never lost or overrun.
    // The buffer is kept between calls: variables are read on most lines.
    std::vector<char>& buffer = valueBuffer_;
    if (buffer.size() < kFirstValueBuffer)
        buffer.resize(kFirstValueBuffer);
    for (;;) {
        ::SetLastError(ERROR_SUCCESS);
        const DWORD got =
            ::GetEnvironmentVariableA(key.c_str(), buffer.data(), static_cast<DWORD>(buffer.size()));
        if (got == 0) {
            value.clear();
            // An empty value is a set variable, and the call reports 0 for it too.
            return ::GetLastError() != ERROR_ENVVAR_NOT_FOUND;
        }
        if (got < buffer.size()) {
            value.assign(buffer.data(), got);
            return true;
        }
        buffer.resize(static_cast<std::size_t>(got) + 1);
    }
}

void Win32Platform::SetEnvironmentVariable(std::string_view name, std::string_view value)
{
    // The same value is often set again (a wait sets ERRORLEVEL on every
    // poll); reading it is much cheaper than rewriting the environment.
    std::string current;
    if (GetEnvironmentVariable(name, current) && current == value)
        return;
    ::SetEnvironmentVariableA(Terminated(name).c_str(), Terminated(value).c_str());
}

bool Win32Platform::IsClipboardTextAvailable()
{
    return ::IsClipboardFormatAvailable(CF_TEXT) != FALSE;
}

bool Win32Platform::GetClipboardText(std::string& text, std::size_t maxLength)
{
    text.clear();
    if (!::OpenClipboard(MainHwnd()))
        return false;
    bool ok = false;
    if (HANDLE data = ::GetClipboardData(CF_TEXT)) {
        if (const char* locked = static_cast<const char*>(::GlobalLock(data))) {
            // The block may be larger than its text, or (from a careless
            // program) not terminated at all: never read past its size.
            // (memchr rather than strnlen: the old system C library lacks it.)
            const std::size_t blockSize = ::GlobalSize(data);
            const std::size_t limit = blockSize < maxLength ? blockSize : maxLength;
            const void* end = std::memchr(locked, '\0', limit);
            text.assign(locked, end ? static_cast<const char*>(end) - locked : limit);
            ::GlobalUnlock(data);
            ok = true;
        }
    }
    ::CloseClipboard();
    return ok;
}

void Win32Platform::SetClipboardText(std::string_view text)
{
    HGLOBAL block = ::GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, text.size() + 1);
    if (!block)
        return;
    char* locked = static_cast<char*>(::GlobalLock(block));
    if (!locked) {
        ::GlobalFree(block);
        return;
    }
    std::memcpy(locked, text.data(), text.size());
    ::GlobalUnlock(block);

    if (!::OpenClipboard(MainHwnd())) {
        ::GlobalFree(block);
        return;
    }
    ::EmptyClipboard();
    // The clipboard owns the block once it accepts it; if it refuses, the
    // block is still ours to free.
    if (!::SetClipboardData(CF_TEXT, block))
        ::GlobalFree(block);
    ::CloseClipboard();
}

}  // namespace pivral::win32
