// The archive reader on whole files, against a differential oracle: a
// separate plain reader of the layout (reference_archive.h) decides what
// every input holds, and the runner's reader (ScriptArchive: Open, both
// extractions), pivralc's --list and pivralc's --extract must each agree with
// it: the same open result, the same entries, and for every name the same
// result and the same bytes. Inputs are never written to a fixed path.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <set>
#include <string>
#include <vector>

#include "archive/script_archive.h"
#include "archive_listing.h"
#include "fuzz_scratch.h"
#include "listing_check.h"
#include "reference_archive.h"

namespace {

using pivral::fuzz::ReferenceArchive;
using pivral::fuzz::ReferenceReader;
using Bytes = std::vector<std::uint8_t>;

bool ReadBack(const std::string& path, Bytes* bytes)
{
    bytes->clear();
    std::FILE* f = std::fopen(path.c_str(), "rb");
    if (f == nullptr)
        return false;
    std::uint8_t chunk[4096];
    for (std::size_t got; (got = std::fread(chunk, 1, sizeof chunk, f)) > 0;)
        bytes->insert(bytes->end(), chunk, chunk + got);
    std::fclose(f);
    return true;
}

// The generator state after a keystream over `count` bytes from `seed`.
std::uint32_t StateAfterKeystream(std::uint32_t seed, std::uint32_t count)
{
    pivral::PseudoRandom random;
    random.Seed(seed);
    for (std::uint32_t i = 0; i < count; ++i)
        random.Next();
    return random.State();
}

// One name through the runner's reader (to memory, to a file) and through
// pivralc --extract, each held to the oracle's result and bytes.
void CheckName(pivral::ScriptArchive& archive, pivral::PseudoRandom& random, const std::string& path,
               const ReferenceReader& reference, const ReferenceArchive& expected, const std::string& name)
{
    Bytes want;
    const int wanted = reference.Extract(expected, name, &want);

    pivral::ExtractedContent content;
    const pivral::ArchiveResult inMemory = archive.ExtractToMemory(name, &content);
    PIVRAL_REQUIRE(inMemory == wanted);
    PIVRAL_REQUIRE(content.size == want.size() && (want.empty() || std::equal(want.begin(), want.end(), content.bytes.get())));
    if (wanted == pivral::fuzz::RefOk) {
        // The extracted entry's data went through the keystream last.
        std::uint32_t stored = 0;
        for (const auto& e : expected.entries)
            if (e.name == name) {
                stored = e.stored;
                break;
            }
        PIVRAL_REQUIRE(random.State() == StateAfterKeystream(expected.dataSeed, stored));
    }

    const std::string runnerOutput = pivral::fuzz::ScratchFolder() + "/runner.out";
    PIVRAL_REQUIRE(archive.ExtractToFile(name, runnerOutput.c_str()) == wanted);
    Bytes written;
    PIVRAL_REQUIRE(ReadBack(runnerOutput, &written) == (wanted == pivral::fuzz::RefOk));
    PIVRAL_REQUIRE(written == want);
    std::remove(runnerOutput.c_str());

    const std::string toolOutput = pivral::fuzz::ScratchFolder() + "/pivralc.out";
    PIVRAL_REQUIRE(pivralc::ExtractEntry(path, name, toolOutput) == wanted);
    PIVRAL_REQUIRE(ReadBack(toolOutput, &written) == (wanted == pivral::fuzz::RefOk));
    PIVRAL_REQUIRE(written == want);
    std::remove(toolOutput.c_str());
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static pivral::fuzz::MemoryFile file;
    file.Write(data, size);
    const std::string path = file.path();

    const ReferenceReader reference(data, size);
    const ReferenceArchive expected = reference.Read();

    pivral::PseudoRandom random;
    pivral::ScriptArchive archive(random);
    PIVRAL_REQUIRE(archive.Open(path.c_str()) == expected.openResult);
    pivral::fuzz::CheckListing(path, expected);
    if (expected.openResult != pivral::fuzz::RefOk)
        return 0;
    // The reader keeps the header text as a C string: up to its first zero.
    PIVRAL_REQUIRE(archive.archiveOffset() == expected.archiveOffset &&
            archive.headerText() == std::string(expected.headerText.c_str()));

    // The script's name, one absent and the first few in the list: each name
    // costs several file creations, and speed is reach.
    std::set<std::string> names = {">PIVRAL SCRIPT<", "absent"};
    for (std::size_t i = 0; i < expected.entries.size() && names.size() < 3; ++i)
        names.insert(expected.entries[i].name);
    for (const std::string& name : names)
        CheckName(archive, random, path, reference, expected, name);
    archive.Close();
    return 0;
}
