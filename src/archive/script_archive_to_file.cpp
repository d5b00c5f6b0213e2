// ExtractToFile: decodes an entry straight to disk through fixed buffers, so
// a 1 GB entry needs no more memory than a 1 KB one.
#include <cstdio>
#include <cstring>
#include <memory>
#include <new>

#include "archive/keystream.h"
#include "archive/script_archive.h"
#include "archive/vq01_decoder.h"

namespace pivral {
namespace {

constexpr std::uint32_t kInputChunk = 64 * 1024;
constexpr std::uint32_t kOutputChunk = 64 * 1024;

bool WriteAll(std::FILE* output, const std::uint8_t* bytes, std::size_t count)
{
    return count == 0 || std::fwrite(bytes, 1, count, output) == count;
}

// The buffers of one extraction, allocated together so that a failure is
// reported once; the window keeps the bytes a match can still reach.
struct StreamBuffers {
    std::unique_ptr<std::uint8_t[]> input{new (std::nothrow) std::uint8_t[kInputChunk]};
    std::unique_ptr<std::uint8_t[]> window{
        new (std::nothrow) std::uint8_t[vq01::kMaxDistance + kOutputChunk]};
    bool ok() const { return input && window; }
};

}  // namespace

ArchiveResult ScriptArchive::ExtractToFile(std::string_view name, const char* outputPath)
{
    EntrySizes sizes;
    const ArchiveResult located = LocateEntry(name, &sizes);
    if (located != ArchiveOk)
        return located;

    // A compressed entry's header is checked before the output is created,
    // so that the commonest damage leaves an existing file alone.
    if (sizes.flag == archive_format::kFlagCompressed) {
        std::uint8_t header[vq01::kHeaderSize];
        std::uint32_t streamSize = 0;
        if (!file_.Read(header, sizeof header))
            return ArchiveCorruptEntry;
        ApplyKeystream(header, sizeof header, DataSeed(), random_);
        if (ReadVq01Header(header, sizeof header, &streamSize) != DecompressOk ||
            streamSize != sizes.contentSize)
            return ArchiveCorruptEntry;
    }

    std::FILE* output = std::fopen(outputPath, "wb");
    if (output == nullptr)
        return ArchiveCannotCreateOutput;
    ArchiveResult result = sizes.flag == archive_format::kFlagCompressed
                               ? WriteCompressedEntry(sizes, output)
                               : WriteStoredEntry(sizes, output);
    if (std::fclose(output) != 0 && result == ArchiveOk)
        result = ArchiveWriteFailed;
    if (result != ArchiveOk)
        std::remove(outputPath);
    return result;
}

ArchiveResult ScriptArchive::WriteStoredEntry(const EntrySizes& sizes, std::FILE* output)
{
    StreamBuffers buffers;
    if (!buffers.ok())
        return ArchiveOutOfMemory;
    random_.Seed(DataSeed());
    std::uint32_t left = sizes.contentSize;
    while (left > 0) {
        const std::uint32_t piece = left < kInputChunk ? left : kInputChunk;
        if (!file_.Read(buffers.input.get(), piece))
            return ArchiveCorruptEntry;
        ContinueKeystream(buffers.input.get(), piece, random_);
        if (!WriteAll(output, buffers.input.get(), piece))
            return ArchiveWriteFailed;
        left -= piece;
    }
    // Unused data bytes still count for the keystream, as if read.
    SkipKeystream(sizes.storedSize - sizes.contentSize, random_);
    return ArchiveOk;
}

// The stream's header has been read and descrambled already; the file and
// the generator stand just after it.
ArchiveResult ScriptArchive::WriteCompressedEntry(const EntrySizes& sizes, std::FILE* output)
{
    StreamBuffers buffers;
    if (!buffers.ok())
        return ArchiveOutOfMemory;
    std::uint8_t* const input = buffers.input.get();
    std::uint8_t* const window = buffers.window.get();
    std::uint8_t* const windowEnd = window + vq01::kMaxDistance + kOutputChunk;

    // The stream is read in two-byte units: an odd last byte is never decoded.
    std::uint32_t unreadUnits = (sizes.storedSize & ~std::uint32_t{1}) - vq01::kHeaderSize;
    std::uint32_t consumed = vq01::kHeaderSize;  // data bytes the generator has passed

    Vq01Decoder decoder;
    decoder.Begin(sizes.contentSize);
    Vq01Decoder::Input in{input, input, unreadUnits == 0};
    Vq01Decoder::Output out{window, window, windowEnd};
    std::uint8_t* flushedUpTo = window;

    for (;;) {
        switch (decoder.Run(in, out)) {
        case Vq01Decoder::Finished:
            if (!WriteAll(output, flushedUpTo, static_cast<std::size_t>(out.next - flushedUpTo)))
                return ArchiveWriteFailed;
            SkipKeystream(sizes.storedSize - consumed, random_);
            return ArchiveOk;
        case Vq01Decoder::Failed:
            return ArchiveCorruptEntry;
        case Vq01Decoder::NeedInput: {
            const std::size_t kept = static_cast<std::size_t>(in.end - in.next);
            std::memmove(input, in.next, kept);
            const std::uint32_t room = kInputChunk - static_cast<std::uint32_t>(kept);
            const std::uint32_t piece = unreadUnits < room ? unreadUnits : room;
            if (!file_.Read(input + kept, piece))
                return ArchiveCorruptEntry;
            ContinueKeystream(input + kept, piece, random_);
            unreadUnits -= piece;
            consumed += piece;
            in = Vq01Decoder::Input{input, input + kept + piece, unreadUnits == 0};
            break;
        }
        case Vq01Decoder::NeedOutputRoom: {
            if (!WriteAll(output, flushedUpTo, static_cast<std::size_t>(out.next - flushedUpTo)))
                return ArchiveWriteFailed;
            const std::size_t produced = static_cast<std::size_t>(out.next - window);
            const std::size_t history = produced < vq01::kMaxDistance ? produced : vq01::kMaxDistance;
            std::memmove(window, out.next - history, history);
            out = Vq01Decoder::Output{window, window + history, windowEnd};
            flushedUpTo = out.next;
            break;
        }
        }
    }
}

}  // namespace pivral
