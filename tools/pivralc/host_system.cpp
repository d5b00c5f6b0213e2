#include "host_system.h"

#include <cerrno>
#include <cstdio>
#include <cstring>

#ifdef _WIN32
#include <windows.h>
#include <process.h>
#include <stdlib.h>
#else
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace pivralc {

std::string LastErrorText() { return std::strerror(errno); }

#ifdef _WIN32

std::string OwnExecutablePath()
{
    char path[MAX_PATH + 1];
    const DWORD length = GetModuleFileNameA(nullptr, path, sizeof path);
    if (length == 0 || length >= sizeof path) return std::string();
    return std::string(path, length);
}

bool ReplaceFileWith(const std::string& from, const std::string& to)
{
    // rename() on Windows refuses an existing target.
    return MoveFileExA(from.c_str(), to.c_str(), MOVEFILE_REPLACE_EXISTING) != 0;
}

bool IsSameFile(const std::string& a, const std::string& b)
{
    char fullA[MAX_PATH + 1];
    char fullB[MAX_PATH + 1];
    if (_fullpath(fullA, a.c_str(), sizeof fullA) == nullptr ||
        _fullpath(fullB, b.c_str(), sizeof fullB) == nullptr)
        return false;
    return GetFileAttributesA(fullA) != INVALID_FILE_ATTRIBUTES && lstrcmpiA(fullA, fullB) == 0;
}

void MarkExecutable(const std::string&) {}

int CurrentProcessId() { return _getpid(); }

#else

std::string OwnExecutablePath()
{
    char path[4096];
    const ssize_t length = readlink("/proc/self/exe", path, sizeof path);
    if (length <= 0 || static_cast<std::size_t>(length) >= sizeof path) return std::string();
    return std::string(path, static_cast<std::size_t>(length));
}

bool ReplaceFileWith(const std::string& from, const std::string& to)
{
    return std::rename(from.c_str(), to.c_str()) == 0;
}

bool IsSameFile(const std::string& a, const std::string& b)
{
    struct stat statA;
    struct stat statB;
    return stat(a.c_str(), &statA) == 0 && stat(b.c_str(), &statB) == 0 &&
           statA.st_dev == statB.st_dev && statA.st_ino == statB.st_ino;
}

void MarkExecutable(const std::string& path)
{
    const mode_t mask = umask(0);
    umask(mask);
    chmod(path.c_str(), 0777 & ~mask);
}

int CurrentProcessId() { return static_cast<int>(getpid()); }

#endif

}  // namespace pivralc
