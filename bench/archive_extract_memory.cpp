// Driver for measuring ExtractToFile's peak memory on a large entry; the
// measuring is done from outside, e.g.
//
//   archive_extract_memory make    /tmp/x/big.arc 1024   # a 1024 MB entry "big"
//   /usr/bin/time -v archive_extract_memory extract /tmp/x/big.arc /tmp/x/big.out
//
// The entry is a synthetic VQ01 stream (runs of literals and matches at
// distances across the whole window) written without compressing 1 GB.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "archive/archive_writer.h"
#include "archive/script_archive.h"
#include "archive/vq01_stream_writer.h"

namespace {

// Builds the stream from a fixed-seed generator, so every run writes the same archive. The first
// 8194 bytes are literals, so every match distance (3 to 8194) reaches only into bytes already
// produced. After that about one code in sixteen is a literal, the rest matches of length 3 to 18.
int Make(const char* path, std::uint32_t megabytes)
{
    // megabytes must be under 4096; 4096 << 20 wraps to 0 in 32 bits.
    const std::uint32_t contentSize = megabytes << 20;
    std::vector<std::uint8_t> stream;
    stream.reserve(contentSize / 8);
    pivral::Vq01StreamWriter writer(contentSize, &stream);
    std::uint32_t produced = 0;
    std::uint32_t state = 12345;
    while (produced < contentSize) {
        state = state * 1103515245u + 12345u;
        if (produced < 8194 || (state >> 28) == 0) {
            writer.Literal(static_cast<std::uint8_t>(state >> 16));
            ++produced;
            continue;
        }
        std::uint32_t length = 3 + (state >> 8) % 16;
        // Near the end the match is clipped to what remains; below three bytes a literal is
        // written instead.
        if (length > contentSize - produced)
            length = contentSize - produced;
        if (length < 3) {
            writer.Literal(static_cast<std::uint8_t>(state >> 16));
            ++produced;
            continue;
        }
        writer.Match(3 + (state >> 12) % 8192, length);
        produced += length;
    }
    writer.Finish();
    // Removes any old archive at the path before writing the new one.
    std::remove(path);
    pivral::ArchiveWriter archive;
    if (archive.Begin(path, "Pivral 0.1") != pivral::ArchiveOk ||
        archive.AddRawEntry("big", "big.bin", 1, stream.data(), static_cast<std::uint32_t>(stream.size()),
                            contentSize) != pivral::ArchiveOk ||
        archive.Finish() != pivral::ArchiveOk) {
        std::fprintf(stderr, "cannot write %s\n", path);
        return 1;
    }
    std::printf("wrote %s: %u content bytes in a %zu-byte stream\n", path, contentSize, stream.size());
    return 0;
}

// Returns 0 only if both the open and the extraction succeed; Close runs either way.
int Extract(const char* archivePath, const char* outputPath)
{
    pivral::PseudoRandom random;
    pivral::ScriptArchive archive(random);
    pivral::ArchiveResult result = archive.Open(archivePath);
    if (result == pivral::ArchiveOk)
        result = archive.ExtractToFile("big", outputPath);
    archive.Close();
    std::printf("ExtractToFile: %d (%s)\n", result, pivral::ArchiveResultName(result));
    return result == pivral::ArchiveOk ? 0 : 1;
}

}  // namespace

// Exits 2 on any other argument count or command.
int main(int argc, char** argv)
{
    if (argc == 4 && std::strcmp(argv[1], "make") == 0)
        return Make(argv[2], static_cast<std::uint32_t>(std::strtoul(argv[3], nullptr, 10)));
    if (argc == 4 && std::strcmp(argv[1], "extract") == 0)
        return Extract(argv[2], argv[3]);
    std::fprintf(stderr, "usage: %s make <archive> <megabytes> | extract <archive> <output>\n", argv[0]);
    return 2;
}
