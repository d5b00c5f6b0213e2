#include "shell/script_environment.h"

#include <initializer_list>
#include <utility>
#include <vector>

namespace pivral::shell {

namespace {

// The longest path the system's wide API can take; no ANSI path is longer.
constexpr DWORD kLongestPath = 32768;

std::string ModuleFileName()
{
    // The call cuts the path to the buffer without saying how long it is
    // (and, depending on the system, reports the buffer size or one less):
    // a result that leaves a spare character is whole; otherwise try again
    // with room for the longest path there is.
    for (const DWORD size : {DWORD{MAX_PATH + 1}, DWORD{kLongestPath + 1}}) {
        std::vector<char> buffer(size);
        const DWORD got = ::GetModuleFileNameA(nullptr, buffer.data(), size);
        if (got == 0)
            return std::string();
        if (got + 1 < size)
            return std::string(buffer.data(), got);
    }
    return std::string();
}

// Calls that report the size they need, terminator included, when the buffer
// is too small: GetFullPathNameA and GetCurrentDirectoryA.
template <typename Call>
std::string ReadSized(Call call)
{
    std::vector<char> buffer(MAX_PATH + 1);
    for (int attempt = 0; attempt < 3; ++attempt) {
        const DWORD got = call(static_cast<DWORD>(buffer.size()), buffer.data());
        if (got == 0)
            return std::string();
        if (got < buffer.size())
            return std::string(buffer.data(), got);
        buffer.resize(got + 1);  // it changed in between: try again
    }
    return std::string();
}

}  // namespace

ExecutablePaths LocateExecutable()
{
    ExecutablePaths paths;
    paths.modulePath = ModuleFileName();
    if (paths.modulePath.empty())
        return paths;
    std::string fullPath = ReadSized([&](DWORD size, char* buffer) {
        return ::GetFullPathNameA(paths.modulePath.c_str(), size, buffer, nullptr);
    });
    paths.script = LocateScript(fullPath.empty() ? paths.modulePath : std::move(fullPath));
    return paths;
}

StartupFacts ReadStartupFacts(const ExecutablePaths& paths, const OsVersion& os)
{
    std::string workingDir =
        ReadSized([](DWORD size, char* buffer) { return ::GetCurrentDirectoryA(size, buffer); });
    return StartupFacts{paths.script.fullPath, std::move(workingDir), os.Numbers()};
}

void SeedRandom(PseudoRandom& random, Platform& platform)
{
    const auto seconds = static_cast<std::uint32_t>(platform.GetCalendarTime());
    const auto milliseconds = static_cast<std::uint32_t>(platform.GetLocalTime().millisecond);
    random.Seed(seconds * milliseconds);
}

}  // namespace pivral::shell
