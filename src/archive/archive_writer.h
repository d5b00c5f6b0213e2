#pragma once
// Writes a script archive at the end of a file (normally a copy of the
// runner), then the trailer that points at it. Layout: see script_archive.cpp.
//
//   ArchiveWriter writer;
//   writer.Begin("out.exe", "Pivral 0.1");
//   writer.AddEntry(">PIVRAL SCRIPT<", "script.pvl", text, size, EntryPacking::Smallest);
//   writer.Finish();
//
// Output depends only on the arguments: the same inputs give the same bytes.
#include <cstdint>
#include <cstdio>
#include <string_view>

#include "archive/archive_result.h"
#include "base/pseudo_random.h"

namespace pivral {

enum class EntryPacking {
    Stored,      // the content as it is
    Compressed,  // always a VQ01 stream
    Smallest,    // a VQ01 stream unless it is not smaller than the content
};

class ArchiveWriter {
public:
    ArchiveWriter() = default;
    ArchiveWriter(const ArchiveWriter&) = delete;
    ArchiveWriter& operator=(const ArchiveWriter&) = delete;
    ~ArchiveWriter();  // closes an unfinished archive without a trailer

    // Opens `path` for appending (creating it if needed) and writes the
    // header. The archive starts at the file's current end.
    ArchiveResult Begin(const char* path, std::string_view headerText);

    // Adds an entry holding `content`, packed as asked.
    ArchiveResult AddEntry(std::string_view name, std::string_view secondString,
                           const std::uint8_t* content, std::uint32_t size, EntryPacking packing);

    // Adds an entry whose data is already in its final form: a VQ01 stream
    // (flag 1) of `contentSize` bytes, or stored content (any other flag).
    ArchiveResult AddRawEntry(std::string_view name, std::string_view secondString,
                              std::uint8_t flag, const std::uint8_t* data, std::uint32_t dataSize,
                              std::uint32_t contentSize);

    // Writes the trailer and closes the file.
    ArchiveResult Finish();

private:
    bool WriteBytes(const void* bytes, std::size_t count);
    bool WriteMasked32(std::uint32_t value, std::uint32_t mask);
    bool WriteScrambled(const std::uint8_t* bytes, std::size_t count, std::uint32_t seed);
    bool WriteScrambledText(std::string_view text, std::uint32_t lengthMask, std::uint32_t seedBase);

    std::FILE* file_ = nullptr;
    bool ok_ = false;
    std::uint64_t position_ = 0;
    std::uint32_t archiveOffset_ = 0;
    std::uint32_t dataSeed_ = 0;
    PseudoRandom random_;  // the writer's own: scrambling must not disturb anyone's
};

}  // namespace pivral
