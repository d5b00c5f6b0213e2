#pragma once
// Scratch files for the archive fuzzers, kept in memory: the input archive
// lives in a memory file (opened by path through /proc/self/fd), outputs go
// to a folder of this process's own in RAM (/dev/shm when there is one),
// made with an unpredictable name and removed at exit. No fixed path in the
// temporary folder, so parallel fuzzers and other users cannot collide.
#include <sys/mman.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

namespace pivral::fuzz {

class MemoryFile {
public:
    MemoryFile() : fd_(memfd_create("pivral-fuzz-archive", 0))
    {
        if (fd_ < 0)
            std::abort();
    }
    ~MemoryFile() { close(fd_); }

    // Replaces the content; the path then reads exactly these bytes.
    void Write(const std::uint8_t* bytes, std::size_t size)
    {
        if (ftruncate(fd_, 0) != 0 || (size > 0 && pwrite(fd_, bytes, size, 0) != static_cast<ssize_t>(size)))
            std::abort();
    }
    std::string path() const { return "/proc/self/fd/" + std::to_string(fd_); }

private:
    int fd_;
};

// A folder of this process's own, in RAM where possible.
inline const std::string& ScratchFolder()
{
    static const std::string folder = [] {
        const std::string base = std::filesystem::is_directory("/dev/shm")
                                     ? std::string("/dev/shm")
                                     : std::filesystem::temp_directory_path().string();
        std::string pattern = base + "/pivral-fuzz-XXXXXX";
        if (mkdtemp(pattern.data()) == nullptr)
            std::abort();
        static std::string removeAtExit;
        removeAtExit = pattern;
        std::atexit([] {
            std::error_code ignored;
            std::filesystem::remove_all(removeAtExit, ignored);
        });
        return pattern;
    }();
    return folder;
}

}  // namespace pivral::fuzz
