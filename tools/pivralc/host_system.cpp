#include "host_system.h"

#include <cerrno>
#include <cstdio>
#include <cstring>

#ifdef _WIN32
#include <windows.h>
#include <process.h>
#include <stdlib.h>
#else
#include <cstdlib>
#include <sys/stat.h>
#include <sys/wait.h>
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

std::string TemporaryDirectory()
{
    char path[MAX_PATH + 1];
    const DWORD length = GetTempPathA(sizeof path, path);
    if (length == 0 || length >= sizeof path) return ".";
    std::string folder(path, length);
    while (folder.size() > 3 && (folder.back() == '\\' || folder.back() == '/')) folder.pop_back();
    return folder;
}

namespace {

// Quoted the way the runner splits its command line: blanks separate, double
// quotes group, and two quotes inside a quoted run give one.
std::string QuotedArgument(const std::string& argument)
{
    std::string quoted = "\"";
    for (char c : argument) {
        quoted += c;
        if (c == '"') quoted += '"';
    }
    return quoted + "\"";
}

}  // namespace

bool RunWindowsProgram(const std::string& program, const std::vector<std::string>& arguments, int* exitCode,
                       std::string* error)
{
    std::string commandLine = QuotedArgument(program);
    for (const std::string& argument : arguments) commandLine += " " + QuotedArgument(argument);
    STARTUPINFOA startup = {};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION process = {};
    if (!CreateProcessA(program.c_str(), commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr,
                        &startup, &process)) {
        *error = "cannot start " + program + " (system error " + std::to_string(GetLastError()) + ")";
        return false;
    }
    CloseHandle(process.hThread);
    WaitForSingleObject(process.hProcess, INFINITE);
    DWORD code = 0;
    GetExitCodeProcess(process.hProcess, &code);
    CloseHandle(process.hProcess);
    *exitCode = static_cast<int>(code);
    return true;
}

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

std::string TemporaryDirectory()
{
    const char* folder = std::getenv("TMPDIR");
    std::string path = folder != nullptr && *folder != '\0' ? folder : "/tmp";
    while (path.size() > 1 && path.back() == '/') path.pop_back();
    return path;
}

namespace {

// The first executable file named `name` in a folder of PATH; empty if none.
std::string FindOnPath(const std::string& name)
{
    const char* path = std::getenv("PATH");
    std::string folders = path != nullptr ? path : "";
    std::size_t start = 0;
    while (start <= folders.size()) {
        std::size_t end = folders.find(':', start);
        if (end == std::string::npos) end = folders.size();
        const std::string folder = end > start ? folders.substr(start, end - start) : ".";
        const std::string candidate = folder + "/" + name;
        if (access(candidate.c_str(), X_OK) == 0) return candidate;
        start = end + 1;
    }
    return std::string();
}

}  // namespace

bool RunWindowsProgram(const std::string& program, const std::vector<std::string>& arguments, int* exitCode,
                       std::string* error)
{
    const std::string wine = FindOnPath("wine");
    if (wine.empty()) {
        *error = "'wine' is not on PATH; it is needed to run Windows programs here "
                 "(install wine, or build without --run and run the .exe on Windows)";
        return false;
    }
    std::vector<char*> argv;
    std::vector<std::string> words = {wine, program};
    words.insert(words.end(), arguments.begin(), arguments.end());
    for (std::string& word : words) argv.push_back(word.data());
    argv.push_back(nullptr);
    const pid_t child = fork();
    if (child < 0) {
        *error = "cannot start wine: " + LastErrorText();
        return false;
    }
    if (child == 0) {
        execv(wine.c_str(), argv.data());
        _exit(127);
    }
    int status = 0;
    while (waitpid(child, &status, 0) < 0) {
        if (errno != EINTR) {
            *error = "lost track of wine: " + LastErrorText();
            return false;
        }
    }
    if (!WIFEXITED(status)) {
        *error = "wine ended by signal " + std::to_string(WTERMSIG(status));
        return false;
    }
    *exitCode = WEXITSTATUS(status);
    return true;
}

#endif

}  // namespace pivralc
