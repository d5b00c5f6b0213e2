#include "file_io.h"

#include <cstdint>
#include <cstdio>

#include "host_system.h"

namespace pivralc {

namespace {
constexpr std::size_t kChunk = 64 * 1024;
constexpr std::uint64_t kMaxEntrySize = 0xFFFFFFFFu;
const char kTooLarge[] = "larger than 4 GB";
}  // namespace

bool ReadWholeFile(const std::string& path, std::string* content, std::string* error)
{
    content->clear();
    std::uint64_t size = 0;
    std::FILE* file = OpenRegularFile(path, &size, error);
    if (file == nullptr) return false;
    if (size > kMaxEntrySize) {
        std::fclose(file);
        *error = kTooLarge;
        return false;
    }
    if (size > content->max_size()) {  // a 32-bit pivralc.exe holds less than 4 GB
        std::fclose(file);
        *error = "too large to hold in memory";
        return false;
    }
    // Room for the whole file at once: a file too large for memory fails
    // here, before any reading, and is not held twice while growing.
    content->reserve(static_cast<std::size_t>(size));
    // Still read to the end rather than trusting the size: the file may
    // have grown since.
    char buffer[kChunk];
    bool ok = true;
    for (;;) {
        const std::size_t got = std::fread(buffer, 1, sizeof buffer, file);
        content->append(buffer, got);
        if (content->size() > kMaxEntrySize) {
            *error = kTooLarge;
            ok = false;
            break;
        }
        if (got < sizeof buffer) {
            if (std::ferror(file)) {
                *error = LastErrorText();
                ok = false;
            }
            break;
        }
    }
    std::fclose(file);
    if (!ok) content->clear();
    return ok;
}

bool WriteWholeFile(const std::string& path, const std::string& content, std::string* error)
{
    std::FILE* file = std::fopen(path.c_str(), "wb");
    if (file == nullptr) {
        *error = LastErrorText();
        return false;
    }
    const bool written = content.empty() || std::fwrite(content.data(), 1, content.size(), file) == content.size();
    if (!written) *error = LastErrorText();
    const bool closed = std::fclose(file) == 0;
    if (written && !closed) *error = LastErrorText();
    return written && closed;
}

bool CanReadRegularFile(const std::string& path, std::string* error)
{
    std::uint64_t size = 0;
    std::FILE* file = OpenRegularFile(path, &size, error);
    if (file == nullptr) return false;
    std::fclose(file);
    return true;
}

}  // namespace pivralc
