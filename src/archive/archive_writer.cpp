/*
 * Appends a script archive to the end of an existing file. Begin records the file's end as the
 * archive offset and writes the signature, version and scrambled header text. AddEntry or
 * AddRawEntry then writes each entry's tag, name, second string, flag, masked sizes and scrambled
 * data, and Finish writes the offset as the four-byte trailer and closes. All writes pass through
 * WriteBytes, whose sticky ok_ flag lets each method issue its writes unchecked and report failure
 * once. The header text's sum, taken in Begin, seeds every entry's data, so Begin must come first.
 */
#include "archive/archive_writer.h"

#include <cstring>
#include <vector>

#include "archive/archive_format.h"
#include "archive/keystream.h"
#include "archive/vq01_compressor.h"

namespace pivral {

namespace fmt = archive_format;

ArchiveWriter::~ArchiveWriter()
{
    if (file_ != nullptr)
        std::fclose(file_);
}

bool ArchiveWriter::WriteBytes(const void* bytes, std::size_t count)
{
    // The && skips every fwrite after the first failure, and a zero count never calls fwrite.
    ok_ = ok_ && (count == 0 || std::fwrite(bytes, 1, count, file_) == count);
    position_ += count;
    return ok_;
}

bool ArchiveWriter::WriteMasked32(std::uint32_t value, std::uint32_t mask)
{
    // The bytes go out low byte first, the order ReadLittleEndian32 reassembles.
    const std::uint32_t masked = value ^ mask;
    const std::uint8_t bytes[4] = {static_cast<std::uint8_t>(masked), static_cast<std::uint8_t>(masked >> 8),
                                   static_cast<std::uint8_t>(masked >> 16),
                                   static_cast<std::uint8_t>(masked >> 24)};
    return WriteBytes(bytes, sizeof bytes);
}

// Scrambles through a small buffer, so the caller's bytes stay untouched and
// large entries need no second copy.
bool ArchiveWriter::WriteScrambled(const std::uint8_t* bytes, std::size_t count, std::uint32_t seed)
{
    // Each block reseeds once, and its pieces continue one generator, so a 40000-byte block is
    // scrambled as 16384, 16384 and 7232 bytes exactly as in one pass.
    random_.Seed(seed);
    std::uint8_t buffer[16384];
    while (count > 0 && ok_) {
        const std::size_t piece = count < sizeof buffer ? count : sizeof buffer;
        std::memcpy(buffer, bytes, piece);
        ContinueKeystream(buffer, piece, random_);
        WriteBytes(buffer, piece);
        bytes += piece;
        count -= piece;
    }
    return ok_;
}

bool ArchiveWriter::WriteScrambledText(std::string_view text, std::uint32_t lengthMask,
                                       std::uint32_t seedBase)
{
    const std::uint32_t length = static_cast<std::uint32_t>(text.size());
    // The seed is the length plus the base, e.g. a 10-byte name uses the name base plus 10, which
    // the reader recomputes from the unmasked length.
    return WriteMasked32(length, lengthMask) &&
           WriteScrambled(reinterpret_cast<const std::uint8_t*>(text.data()), length,
                          length + seedBase);
}

ArchiveResult ArchiveWriter::Begin(const char* path, std::string_view headerText)
{
    // Refuses a second Begin while a file is open, and header text longer than the reader's buffer
    // holds.
    if (file_ != nullptr || headerText.size() > fmt::kMaxHeaderText)
        return ArchiveInvalidArgument;
    // Append mode sends every write to the end, so the file's existing bytes are kept.
    file_ = std::fopen(path, "ab");
    if (file_ == nullptr)
        return ArchiveCannotOpen;
    // The archive offset is a 32-bit field, and std::ftell a long.
    const long end = std::fseek(file_, 0, SEEK_END) == 0 ? std::ftell(file_) : -1L;
    // The offset must fit the 32-bit trailer field.
    if (end < 0 || static_cast<std::uint64_t>(end) > 0xFFFFFFFFu) {
        std::fclose(file_);
        file_ = nullptr;
        return ArchiveWriteFailed;
    }
    ok_ = true;
    position_ = static_cast<std::uint64_t>(end);
    archiveOffset_ = static_cast<std::uint32_t>(end);
    dataSeed_ = static_cast<std::uint32_t>(
                    HeaderSum(reinterpret_cast<const std::uint8_t*>(headerText.data()), headerText.size())) +
                fmt::kDataSeedBase;

    WriteBytes(fmt::kSignature, sizeof fmt::kSignature);
    WriteBytes(&fmt::kVersion, 1);
    WriteScrambledText(headerText, fmt::kHeaderLengthMask, fmt::kHeaderSeedBase);
    return ok_ ? ArchiveOk : ArchiveWriteFailed;
}

ArchiveResult ArchiveWriter::AddRawEntry(std::string_view name, std::string_view secondString,
                                         std::uint8_t flag, const std::uint8_t* data,
                                         std::uint32_t dataSize, std::uint32_t contentSize)
{
    // Any flag but kFlagCompressed counts as stored, where content cannot exceed the data; a
    // compressed entry's content may exceed its stream.
    if (file_ == nullptr || name.size() > fmt::kMaxName ||
        secondString.size() > fmt::kMaxSecondString ||
        (flag != fmt::kFlagCompressed && contentSize > dataSize))
        return ArchiveInvalidArgument;
    const std::uint8_t tag[4] = {'F', 'I', 'L', 'E'};
    WriteScrambled(tag, sizeof tag, fmt::kTagSeed);
    WriteScrambledText(name, fmt::kNameLengthMask, fmt::kNameSeedBase);
    WriteScrambledText(secondString, fmt::kSecondLengthMask, fmt::kSecondSeedBase);
    WriteBytes(&flag, 1);
    WriteMasked32(dataSize, fmt::kSizeMask);
    WriteMasked32(contentSize, fmt::kSizeMask);
    // Every entry's data is reseeded with the same dataSeed_, matching the reader's DataSeed.
    WriteScrambled(data, dataSize, dataSeed_);
    return ok_ ? ArchiveOk : ArchiveWriteFailed;
}

ArchiveResult ArchiveWriter::AddEntry(std::string_view name, std::string_view secondString,
                                      const std::uint8_t* content, std::uint32_t size,
                                      EntryPacking packing)
{
    if (packing == EntryPacking::Stored)
        return AddRawEntry(name, secondString, fmt::kFlagStored, content, size, size);
    std::vector<std::uint8_t> stream;
    if (!CompressVq01(content, size, &stream))
        return ArchiveOutOfMemory;
    // Smallest falls back to storing when the stream is not smaller, e.g. 10 bytes of text giving
    // a 14-byte stream are stored as they are.
    if (packing == EntryPacking::Smallest && stream.size() >= size)
        return AddRawEntry(name, secondString, fmt::kFlagStored, content, size, size);
    if (stream.size() > 0xFFFFFFFFu)
        return ArchiveInvalidArgument;
    return AddRawEntry(name, secondString, fmt::kFlagCompressed, stream.data(),
                       static_cast<std::uint32_t>(stream.size()), size);
}

ArchiveResult ArchiveWriter::Finish()
{
    if (file_ == nullptr)
        return ArchiveInvalidArgument;
    // The trailer is the plain offset, not masked; the reader takes it from the file's last four
    // bytes.
    const std::uint8_t trailer[4] = {
        static_cast<std::uint8_t>(archiveOffset_), static_cast<std::uint8_t>(archiveOffset_ >> 8),
        static_cast<std::uint8_t>(archiveOffset_ >> 16), static_cast<std::uint8_t>(archiveOffset_ >> 24)};
    WriteBytes(trailer, sizeof trailer);
    // fclose also flushes buffered output, so its failure counts as a failed write.
    const bool closed = std::fclose(file_) == 0;
    file_ = nullptr;
    return ok_ && closed ? ArchiveOk : ArchiveWriteFailed;
}

}  // namespace pivral
