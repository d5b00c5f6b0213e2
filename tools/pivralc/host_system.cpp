// Before any header: the C library declares rand_s, the system's random
// source, only when asked first.
#ifdef _WIN32
#define _CRT_RAND_S
#endif
#include "host_system.h"

#include <cerrno>
#include <cstring>

#ifdef _WIN32
#include <io.h>
#include <sys/stat.h>
#include <windows.h>
#else
#include <cstdlib>
#include <fcntl.h>
#include <sys/random.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#endif

namespace pivralc {

namespace {

// Writes two lowercase hex digits per byte, high half first, so count bytes give 2 * count
// characters.
std::string HexOf(const unsigned char* bytes, int count)
{
    static const char kDigits[] = "0123456789abcdef";
    std::string text;
    for (int i = 0; i < count; ++i) {
        text += kDigits[bytes[i] >> 4];
        text += kDigits[bytes[i] & 15];
    }
    return text;
}

}  // namespace

// Reads errno, so it must be called before anything else that may change errno.
std::string LastErrorText() { return std::strerror(errno); }

#ifdef _WIN32

namespace {

// Win32 calls leave their reason in GetLastError, not in errno.
std::string Win32ErrorText(DWORD code)
{
    char* text = nullptr;
    // FORMAT_MESSAGE_ALLOCATE_BUFFER makes the system allocate the text and store its address in
    // text, which LocalFree releases below.
    const DWORD length = FormatMessageA(
        FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS, nullptr,
        code, 0, reinterpret_cast<char*>(&text), 0, nullptr);
    std::string message = length > 0 ? std::string(text, length) : std::string();
    LocalFree(text);
    // Trailing periods and line breaks are stripped so the code can follow in parentheses, giving
    // "TEXT (Windows error N)".
    while (!message.empty() && (message.back() == '\n' || message.back() == '\r' || message.back() == '.'))
        message.pop_back();
    if (message.empty()) message = "system error";
    return message + " (Windows error " + std::to_string(code) + ")";
}

bool FileIdentity(const std::string& path, BY_HANDLE_FILE_INFORMATION* info)
{
    // No access rights asked: only the identity is read, also of a file
    // another program holds open.
    const HANDLE file = CreateFileA(path.c_str(), 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                    nullptr, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
    // FILE_FLAG_BACKUP_SEMANTICS above lets a folder be opened as well, so two folder paths can
    // also be compared.
    if (file == INVALID_HANDLE_VALUE) return false;
    const bool ok = GetFileInformationByHandle(file, info) != 0;
    CloseHandle(file);
    return ok;
}

}  // namespace

std::string OwnExecutablePath()
{
    char path[MAX_PATH + 1];
    const DWORD length = GetModuleFileNameA(nullptr, path, sizeof path);
    // A length equal to the buffer size means the path was cut off, so it is treated as unknown
    // and an empty string is returned.
    if (length == 0 || length >= sizeof path) return std::string();
    return std::string(path, length);
}

bool ReplaceFileWith(const std::string& from, const std::string& to, std::string* error)
{
    // rename() on Windows refuses an existing target.
    if (MoveFileExA(from.c_str(), to.c_str(), MOVEFILE_REPLACE_EXISTING) != 0) return true;
    *error = Win32ErrorText(GetLastError());
    return false;
}

bool IsSameFile(const std::string& a, const std::string& b)
{
    BY_HANDLE_FILE_INFORMATION infoA;
    BY_HANDLE_FILE_INFORMATION infoB;
    // Identity is the volume serial number plus the two halves of the file index; if either path
    // cannot be opened, the answer is false rather than an error.
    return FileIdentity(a, &infoA) && FileIdentity(b, &infoB) &&
           infoA.dwVolumeSerialNumber == infoB.dwVolumeSerialNumber &&
           infoA.nFileIndexHigh == infoB.nFileIndexHigh && infoA.nFileIndexLow == infoB.nFileIndexLow;
}

std::FILE* OpenRegularFile(const std::string& path, std::uint64_t* size, std::string* error)
{
    // Opening a device or a pipe by name does not block on Windows; the
    // type is checked before the first read.
    std::FILE* file = std::fopen(path.c_str(), "rb");
    if (file == nullptr) {
        *error = LastErrorText();
        return nullptr;
    }
    struct _stati64 info;
    // The type is read from the descriptor just opened, not from the name, so the file checked is
    // the one that will be read.
    if (_fstati64(_fileno(file), &info) != 0 || (info.st_mode & _S_IFMT) != _S_IFREG) {
        std::fclose(file);
        *error = "not a regular file";
        return nullptr;
    }
    *size = static_cast<std::uint64_t>(info.st_size);
    return file;
}

// CREATE_NEW fails when anything already exists at path; the returned handle must be released with
// CloseNewFile.
NewFileHandle CreateNewFile(const std::string& path, std::string* error)
{
    // No FILE_SHARE_DELETE: while the handle is open, nobody can delete or
    // rename the file and put another in its place.
    const HANDLE file = CreateFileA(path.c_str(), GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                                    CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) {
        *error = Win32ErrorText(GetLastError());
        return kNoNewFile;
    }
    return reinterpret_cast<NewFileHandle>(file);
}

std::string PathThroughHandle(NewFileHandle, const std::string& path) { return path; }

bool PathStillNamesHandle(NewFileHandle, const std::string&) { return true; }

void MarkExecutable(NewFileHandle) {}

void CloseNewFile(NewFileHandle handle) { CloseHandle(reinterpret_cast<HANDLE>(handle)); }

std::string UnpredictableHexText(int byteCount)
{
    std::string text;
    for (int done = 0; done < byteCount; done += 4) {
        unsigned int value = 0;
        rand_s(&value);
        unsigned char bytes[4];
        std::memcpy(bytes, &value, sizeof bytes);
        // rand_s gives four bytes per call, and the last round keeps only what is still needed: 6
        // bytes take two calls and give 8 + 4 = 12 hex digits.
        text += HexOf(bytes, byteCount - done < 4 ? byteCount - done : 4);
    }
    return text;
}

std::string TemporaryDirectory()
{
    char path[MAX_PATH + 1];
    const DWORD length = GetTempPathA(sizeof path, path);
    // On failure, or when the path does not fit the buffer, the current folder "." is used.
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
        // Each quote is doubled, so a"b becomes "a""b"; every other character, backslashes
        // included, goes in unchanged.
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
    // program is passed both as the application name, so no search is made for it, and as the
    // first quoted word of the command line; no handles are inherited.
    if (!CreateProcessA(program.c_str(), commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr,
                        &startup, &process)) {
        *error = "cannot start " + program + " (system error " + std::to_string(GetLastError()) + ")";
        return false;
    }
    // The thread handle is not needed, so it is closed at once; the process handle stays open for
    // the wait and the exit code.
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
    // readlink adds no terminating zero and returns the length; a result that fills the whole
    // buffer may be cut, so it counts as unknown.
    const ssize_t length = readlink("/proc/self/exe", path, sizeof path);
    if (length <= 0 || static_cast<std::size_t>(length) >= sizeof path) return std::string();
    return std::string(path, static_cast<std::size_t>(length));
}

bool ReplaceFileWith(const std::string& from, const std::string& to, std::string* error)
{
    // rename replaces an existing target in one step, but only when both names are on the same
    // file system.
    if (std::rename(from.c_str(), to.c_str()) == 0) return true;
    *error = LastErrorText();
    return false;
}

bool IsSameFile(const std::string& a, const std::string& b)
{
    struct stat statA;
    struct stat statB;
    // stat follows symbolic links, so a link and its target compare equal; the same device and
    // inode mean one file.
    return stat(a.c_str(), &statA) == 0 && stat(b.c_str(), &statB) == 0 &&
           statA.st_dev == statB.st_dev && statA.st_ino == statB.st_ino;
}

std::FILE* OpenRegularFile(const std::string& path, std::uint64_t* size, std::string* error)
{
    // O_NONBLOCK: opening a pipe that has no writer would wait forever.
    const int fd = open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        *error = LastErrorText();
        return nullptr;
    }
    struct stat info;
    // The check goes through the descriptor just opened, so swapping the name afterwards cannot
    // change what is read.
    if (fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        *error = S_ISDIR(info.st_mode) ? "a folder, not a file" : "not a regular file";
        close(fd);
        return nullptr;
    }
    // Blocking mode is restored after the type check, so reads through the FILE wait for data
    // normally.
    fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    // On success the FILE owns fd and fclose closes both; only when fdopen fails is fd closed
    // here.
    std::FILE* file = fdopen(fd, "rb");
    if (file == nullptr) {
        *error = LastErrorText();
        close(fd);
        return nullptr;
    }
    *size = static_cast<std::uint64_t>(info.st_size);
    return file;
}

NewFileHandle CreateNewFile(const std::string& path, std::string* error)
{
    // O_EXCL with O_CREAT fails on any existing name, a symbolic link included.
    const int fd = open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (fd < 0) {
        *error = LastErrorText();
        return kNoNewFile;
    }
    return fd;
}

std::string PathThroughHandle(NewFileHandle handle, const std::string& path)
{
    // /proc/self/fd/N reaches the open descriptor itself; when /proc is not mounted, stat fails
    // and the plain path is returned instead.
    const std::string throughHandle = "/proc/self/fd/" + std::to_string(handle);
    struct stat info;
    return stat(throughHandle.c_str(), &info) == 0 ? throughHandle : path;
}

bool PathStillNamesHandle(NewFileHandle handle, const std::string& path)
{
    struct stat byHandle;
    struct stat byPath;
    // lstat does not follow links, so a symbolic link put at path has its own inode and gives
    // false.
    return fstat(static_cast<int>(handle), &byHandle) == 0 && lstat(path.c_str(), &byPath) == 0 &&
           byHandle.st_dev == byPath.st_dev && byHandle.st_ino == byPath.st_ino;
}

void MarkExecutable(NewFileHandle handle)
{
    // The umask can be read only by setting it, so it is set to 0 and restored at once; the file
    // then gets 0777 minus that mask, e.g. 0755 under a mask of 022.
    const mode_t mask = umask(0);
    umask(mask);
    fchmod(static_cast<int>(handle), 0777 & ~mask);
}

void CloseNewFile(NewFileHandle handle) { close(static_cast<int>(handle)); }

std::string UnpredictableHexText(int byteCount)
{
    unsigned char bytes[32] = {};
    // At most 32 bytes are produced however many are asked for: a request for 40 gives 64 hex
    // digits, and zero or less gives "".
    const int count = byteCount < 32 ? byteCount : 32;
    std::size_t got = 0;
    while (got < static_cast<std::size_t>(count)) {
        const ssize_t read = getrandom(bytes + got, static_cast<std::size_t>(count) - got, 0);
        // Bytes not filled before a failure stay zero from the initializer.
        if (read <= 0 && errno != EINTR) break;  // the name then gets less chance, still made exclusively
        if (read > 0) got += static_cast<std::size_t>(read);
    }
    return HexOf(bytes, count);
}

std::string TemporaryDirectory()
{
    const char* folder = std::getenv("TMPDIR");
    // An unset or empty TMPDIR falls back to /tmp; trailing slashes are then dropped, but a lone
    // "/" stays.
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
    // Using <= also visits an empty last field: "a::b:" yields "a", ".", "b", "." because each
    // empty field stands for the current folder.
    while (start <= folders.size()) {
        std::size_t end = folders.find(':', start);
        if (end == std::string::npos) end = folders.size();
        const std::string folder = end > start ? folders.substr(start, end - start) : ".";
        const std::string candidate = folder + "/" + name;
        // The first candidate with execute permission wins, so the order of PATH decides which
        // wine runs.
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
    // words owns the strings that argv points into, so it must outlive the execv call; argv ends
    // in a null pointer, as execv requires.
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
        // If execv fails, the child leaves through _exit with 127, skipping the parent's exit
        // handlers and its buffered output.
        execv(wine.c_str(), argv.data());
        _exit(127);
    }
    int status = 0;
    // A wait interrupted by a signal is retried; any other failure gives up without an exit code.
    while (waitpid(child, &status, 0) < 0) {
        if (errno != EINTR) {
            *error = "lost track of wine: " + LastErrorText();
            return false;
        }
    }
    // An exit code is reported only when wine ended normally; an end by signal becomes an error
    // that names the signal.
    if (!WIFEXITED(status)) {
        *error = "wine ended by signal " + std::to_string(WTERMSIG(status));
        return false;
    }
    *exitCode = WEXITSTATUS(status);
    return true;
}

#endif

}  // namespace pivralc
