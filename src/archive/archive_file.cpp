/*
 * Wraps a C stdio file opened for binary reading, recording its size once at open and tracking the
 * read position itself, so callers can compare any length against remaining() before they allocate
 * or read. Open, Seek and Read share a sticky ok_ flag: a failed seek or a short read clears it,
 * and every later read returns false until ClearFailure or a new Open.
 */
#include "archive/archive_file.h"

#include <climits>

namespace pivral {

bool ArchiveFile::Open(const char* path)
{
    Close();
    file_ = std::fopen(path, "rb");
    if (file_ == nullptr)
        return false;
    // std::fseek takes a long, which is 32 bits on Windows: files beyond
    // 2 GB there report an error here instead of a wrapped size.
    const long end = std::fseek(file_, 0, SEEK_END) == 0 ? std::ftell(file_) : -1L;
    // Seeking back after measuring keeps the stream in step with position_, which Open sets to 0.
    if (end < 0 || std::fseek(file_, 0, SEEK_SET) != 0) {
        Close();
        return false;
    }
    size_ = static_cast<std::uint64_t>(end);
    position_ = 0;
    ok_ = true;
    return true;
}

void ArchiveFile::Close()
{
    if (file_ != nullptr)
        std::fclose(file_);
    file_ = nullptr;
    size_ = 0;
    position_ = 0;
    ok_ = false;
}

bool ArchiveFile::Seek(std::uint64_t position)
{
    // The LONG_MAX check keeps the cast to long from wrapping; a position equal to size_ is
    // allowed and leaves remaining() at zero.
    if (!ok_ || position > size_ || position > static_cast<std::uint64_t>(LONG_MAX) ||
        std::fseek(file_, static_cast<long>(position), SEEK_SET) != 0) {
        ok_ = false;
        return false;
    }
    position_ = position;
    return true;
}

std::uint32_t ArchiveFile::ReadSome(void* destination, std::uint32_t count)
{
    if (!ok_ || count == 0)
        return 0;
    const std::size_t got = std::fread(destination, 1, count, file_);
    position_ += got;
    return static_cast<std::uint32_t>(got);
}

bool ArchiveFile::Read(void* destination, std::uint32_t count)
{
    if (!ok_)
        return false;
    // Checking remaining() first rejects an overlong count without touching the stream, e.g. 4
    // bytes asked with 3 left fails and the position stays put.
    if (count > remaining() || ReadSome(destination, count) != count) {
        ok_ = false;
        return false;
    }
    return true;
}

bool ArchiveFile::ReadLittleEndian32(std::uint32_t* value)
{
    std::uint8_t bytes[4];
    if (!Read(bytes, sizeof bytes))
        return false;
    *value = std::uint32_t{bytes[0]} | (std::uint32_t{bytes[1]} << 8) |
             (std::uint32_t{bytes[2]} << 16) | (std::uint32_t{bytes[3]} << 24);
    return true;
}

}  // namespace pivral
