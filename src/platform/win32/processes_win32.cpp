// Starting programs, watching them end, and shutting the system down.
#include <vector>

#include "platform/win32/scoped_handle.h"
#include "platform/win32/win32_platform.h"

namespace pivral::win32 {

namespace {

HANDLE ToHandle(ProcessHandle process) { return reinterpret_cast<HANDLE>(process); }

}  // namespace

bool Win32Platform::CreateProcess(std::string_view commandLine, std::string_view workingDirectory,
                                  int showCommand, ProcessHandle& process)
{
    // CreateProcessA may write into its command line, so it gets a copy.
    std::vector<char> line(commandLine.begin(), commandLine.end());
    line.push_back('\0');
    const std::string directory = Terminated(workingDirectory);
    STARTUPINFOA startup{};
    startup.cb = sizeof startup;
    startup.dwFlags = STARTF_USESHOWWINDOW;
    startup.wShowWindow = static_cast<WORD>(showCommand);
    PROCESS_INFORMATION started{};
    // No application name: the system finds the program in the command line
    // by its own rules (quotes, blanks, the search path). The environment is
    // the runner's, which holds every script variable.
    if (!::CreateProcessA(nullptr, line.data(), nullptr, nullptr, FALSE, 0, nullptr,
                          directory.empty() ? nullptr : directory.c_str(), &startup, &started))
        return false;
    const ScopedHandle thread(started.hThread);  // never needed
    process = reinterpret_cast<ProcessHandle>(started.hProcess);
    return true;
}

std::uint32_t Win32Platform::GetExitCodeProcess(ProcessHandle process)
{
    DWORD code = STILL_ACTIVE;
    ::GetExitCodeProcess(ToHandle(process), &code);
    return code;
}

bool Win32Platform::HasProcessEnded(ProcessHandle process)
{
    return ::WaitForSingleObject(ToHandle(process), 0) == WAIT_OBJECT_0;
}

void Win32Platform::CloseProcessHandle(ProcessHandle process) { ::CloseHandle(ToHandle(process)); }

bool Win32Platform::IsNtPlatform()
{
    OSVERSIONINFOA version{};
    version.dwOSVersionInfoSize = sizeof version;
    ::GetVersionExA(&version);
    return version.dwPlatformId == VER_PLATFORM_WIN32_NT;
}

bool Win32Platform::EnableShutdownPrivilege()
{
    ScopedHandle token;
    if (!::OpenProcessToken(::GetCurrentProcess(), TOKEN_ADJUST_PRIVILEGES | TOKEN_QUERY, token.Receive()))
        return false;
    TOKEN_PRIVILEGES privileges{};
    ::LookupPrivilegeValueA(nullptr, "SeShutdownPrivilege", &privileges.Privileges[0].Luid);
    privileges.PrivilegeCount = 1;
    privileges.Privileges[0].Attributes = SE_PRIVILEGE_ENABLED;
    // AdjustTokenPrivileges succeeds even when the user does not hold the
    // privilege; only the last error tells (ERROR_NOT_ALL_ASSIGNED).
    ::SetLastError(0);
    ::AdjustTokenPrivileges(token.Get(), FALSE, &privileges, 0, nullptr, nullptr);
    return ::GetLastError() == 0;
}

void Win32Platform::ExitWindows(unsigned flags) { ::ExitWindowsEx(flags, 0); }

}  // namespace pivral::win32
