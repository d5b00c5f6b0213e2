// pivral-spy: shows windows as the runner sees them, or, with --dump FILE,
// writes the desktop for pivral-sim. A GUI program: a mistake on the command
// line is told in a box, a failed dump on stderr and by the exit code.
#include "platform/win32/win32_api.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "desktop_dump.h"
#include "platform/win32/win32_platform.h"
#include "spy_window.h"

namespace {

constexpr int kExitFailure = 1;
constexpr int kExitUsage = 2;

const char kUsage[] =
    "usage: pivral-spy [--dump FILE]\n\n"
    "Without options: shows the window under the pointer and the active window as\n"
    "scripts see them. F8 freezes the view; a button copies a WinWait line.\n\n"
    "--dump FILE: writes every window of the desktop in pivral-sim's desktop-file\n"
    "format and exits (0 done, 1 the file could not be written, 2 bad usage).";

int Dump(const char* path)
{
    pivral::win32::Win32Platform platform;
    const std::string text = pivral::spy::DumpDesktop(platform, pivral::spy::ClassNameOf);
    std::FILE* file = std::fopen(path, "wb");
    const bool written = file != nullptr && std::fwrite(text.data(), 1, text.size(), file) == text.size();
    if (file != nullptr && std::fclose(file) != 0) return kExitFailure;
    if (!written) {
        std::fprintf(stderr, "pivral-spy: cannot write %s\n", path);
        return kExitFailure;
    }
    return 0;
}

int RunWindow(HINSTANCE instance, int showCommand)
{
    if (!pivral::spy::CreateSpyWindow(instance, showCommand)) {
        ::MessageBoxA(nullptr, "The inspector's window could not be created.", "Pivral Spy", MB_ICONERROR);
        return kExitFailure;
    }
    MSG message;
    while (::GetMessageA(&message, nullptr, 0, 0) > 0) {
        ::TranslateMessage(&message);
        ::DispatchMessageA(&message);
    }
    return 0;
}

}  // namespace

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR, int showCommand)
{
    if (__argc == 1) return RunWindow(instance, showCommand);
    if (__argc == 3 && std::strcmp(__argv[1], "--dump") == 0) return Dump(__argv[2]);
    const bool help = __argc == 2 && std::strcmp(__argv[1], "--help") == 0;
    ::MessageBoxA(nullptr, kUsage, "Pivral Spy", help ? MB_ICONINFORMATION : MB_ICONERROR);
    return help ? 0 : kExitUsage;
}
