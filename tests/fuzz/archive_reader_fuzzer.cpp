// The archive reader on whole files: Open and both extractions must never
// crash or overrun, and must agree with each other: same result, same bytes,
// same generator state afterwards.
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "archive/script_archive.h"

namespace {

std::string ScratchPath(const char* leaf)
{
    return "/tmp/pivral_fuzz_" + std::to_string(getpid()) + "_" + leaf;
}

void Require(bool condition)
{
    if (!condition)
        std::abort();
}

void CheckEntry(pivral::ScriptArchive& archive, pivral::PseudoRandom& random, const char* name,
                const std::string& outputPath)
{
    pivral::ExtractedContent content;
    const pivral::ArchiveResult inMemory = archive.ExtractToMemory(name, &content);
    const std::uint32_t stateAfterMemory = random.State();
    const pivral::ArchiveResult toFile = archive.ExtractToFile(name, outputPath.c_str());
    Require(inMemory == toFile || inMemory == pivral::ArchiveOutOfMemory);
    if (inMemory != pivral::ArchiveOk) {
        Require(content.size == 0);
        return;
    }
    Require(random.State() == stateAfterMemory);
    std::FILE* f = std::fopen(outputPath.c_str(), "rb");
    Require(f != nullptr);
    std::vector<std::uint8_t> written(content.size + 1);
    const std::size_t got = std::fread(written.data(), 1, written.size(), f);
    std::fclose(f);
    Require(got == content.size && std::memcmp(written.data(), content.bytes.get(), got) == 0);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static const std::string archivePath = ScratchPath("archive.bin");
    static const std::string outputPath = ScratchPath("output.bin");
    std::FILE* f = std::fopen(archivePath.c_str(), "wb");
    if (f == nullptr)
        return 0;
    std::fwrite(data, 1, size, f);
    std::fclose(f);

    pivral::PseudoRandom random;
    pivral::ScriptArchive archive(random);
    if (archive.Open(archivePath.c_str()) == pivral::ArchiveOk) {
        for (const char* name : {">PIVRAL SCRIPT<", "a", "b"})
            CheckEntry(archive, random, name, outputPath);
    }
    archive.Close();
    std::remove(outputPath.c_str());
    return 0;
}
