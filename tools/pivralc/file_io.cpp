#include "file_io.h"

#include <cstdint>
#include <cstdio>

#include "host_system.h"

namespace pivralc {

namespace {
constexpr std::size_t kChunk = 64 * 1024;
constexpr std::uint64_t kMaxEntrySize = 0xFFFFFFFFu;
}  // namespace

bool ReadWholeFile(const std::string& path, std::string* content, std::string* error)
{
    content->clear();
    std::FILE* file = std::fopen(path.c_str(), "rb");
    if (file == nullptr) {
        *error = LastErrorText();
        return false;
    }
    // Read in pieces rather than trusting a size from fseek/ftell, which is
    // a long (32 bits on Windows) and meaningless for pipes.
    char buffer[kChunk];
    bool ok = true;
    for (;;) {
        const std::size_t got = std::fread(buffer, 1, sizeof buffer, file);
        content->append(buffer, got);
        if (content->size() > kMaxEntrySize) {
            *error = "larger than 4 GB";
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

bool CanOpenForReading(const std::string& path)
{
    std::FILE* file = std::fopen(path.c_str(), "rb");
    if (file == nullptr) return false;
    std::fclose(file);
    return true;
}

}  // namespace pivralc
