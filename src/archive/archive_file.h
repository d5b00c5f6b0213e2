#pragma once
// A read-only archive file that knows its size and its position, so every
// length taken from the file can be checked against what the file really
// holds before anything is allocated or read. A failed read or seek is sticky:
// once `ok()` is false, every later read fails too.
#include <cstdint>
#include <cstdio>

namespace pivral {

class ArchiveFile {
public:
    ArchiveFile() = default;
    ArchiveFile(const ArchiveFile&) = delete;
    ArchiveFile& operator=(const ArchiveFile&) = delete;
    ~ArchiveFile() { Close(); }

    // False if the file cannot be opened or its size cannot be found.
    bool Open(const char* path);
    void Close();
    bool isOpen() const { return file_ != nullptr; }

    bool ok() const { return ok_; }
    void ClearFailure() { ok_ = file_ != nullptr; }
    std::uint64_t size() const { return size_; }
    std::uint64_t position() const { return position_; }
    std::uint64_t remaining() const { return size_ - position_; }

    // Moves to an absolute position within the file.
    bool Seek(std::uint64_t position);
    bool Skip(std::uint64_t count) { return count <= remaining() && Seek(position_ + count); }

    // Reads exactly `count` bytes or fails.
    bool Read(void* destination, std::uint32_t count);
    // Reads up to `count` bytes and returns how many were read (0 after a failure).
    std::uint32_t ReadSome(void* destination, std::uint32_t count);
    bool ReadByte(std::uint8_t* value) { return Read(value, 1); }
    bool ReadLittleEndian32(std::uint32_t* value);

private:
    std::FILE* file_ = nullptr;
    std::uint64_t size_ = 0;
    std::uint64_t position_ = 0;
    bool ok_ = false;
};

}  // namespace pivral
