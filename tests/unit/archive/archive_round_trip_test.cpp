// The writer and the reader together: what pivralc packs, the runner reads.
#include <gtest/gtest.h>

#include <fstream>
#include <random>
#include <string>

#include "archive/archive_writer.h"
#include "archive/script_archive.h"
#include "archive_test_support.h"

namespace pivral {
namespace {

using test::Bytes;

// Builds `size` bytes from chunks picked by an mt19937 seeded with `seed`, so the same seed always
// gives the same bytes. The four kinds are: a repeated script line, 700 random bytes, a run of 0
// to 4999 copies of one byte, and a 300-byte copy from 8000 to 8189 bytes back.
Bytes MixedContent(std::size_t size, unsigned seed)
{
    std::mt19937 rng(seed);
    Bytes out;
    const std::string line = "IfWinExist, Setup, Next\r\nControlSend, Button1, {SPACE}\r\n";
    while (out.size() < size) {
        switch (rng() % 4) {
        case 0: out.insert(out.end(), line.begin(), line.end()); break;
        case 1: for (int i = 0; i < 700; ++i) out.push_back(static_cast<std::uint8_t>(rng())); break;
        case 2: out.insert(out.end(), rng() % 5000, static_cast<std::uint8_t>(rng())); break;
        default:  // an echo from far back, as in executables
            // The echo reaches back at most 8189 bytes, so below 9000 bytes this branch adds
            // nothing and the loop draws again.
            if (out.size() > 9000) {
                const std::size_t from = out.size() - 8000 - rng() % 190;
                // The distance of at least 8000 is larger than the 300 bytes copied, so every
                // source byte already exists; indexing rather than iterators stays valid when
                // push_back reallocates.
                for (int i = 0; i < 300; ++i)
                    out.push_back(out[from + i]);
            }
        }
    }
    // The last chunk usually overshoots, and this trims the buffer to exactly `size`.
    out.resize(size);
    return out;
}

// One entry to pack: its name, content and packing choice.
struct Packed {
    std::string name;
    Bytes content;
    EntryPacking packing;
};

// Writes `prefix` as a new file, then lets ArchiveWriter append the archive after it. The archive
// offset the reader reports must equal the prefix size. Each entry's second string is "source/"
// plus its name, which FindEntry reads back later.
std::string WriteArchive(const std::string& path, const Bytes& prefix, const std::vector<Packed>& entries)
{
    // The "runner" the archive is appended to.
    std::ofstream(path, std::ios::binary)
        .write(reinterpret_cast<const char*>(prefix.data()), static_cast<std::streamsize>(prefix.size()));
    ArchiveWriter writer;
    EXPECT_EQ(writer.Begin(path.c_str(), "Pivral 0.1"), ArchiveOk);
    for (const Packed& e : entries)
        EXPECT_EQ(writer.AddEntry(e.name, "source/" + e.name, e.content.data(),
                                  static_cast<std::uint32_t>(e.content.size()), e.packing),
                  ArchiveOk);
    EXPECT_EQ(writer.Finish(), ArchiveOk);
    return path;
}

// Every packing, empty and one-byte content, and content of several megabytes must come back byte
// for byte through both extraction paths.
TEST(ArchiveRoundTrip, EveryPackingReadsBackThroughMemoryAndFile)
{
    const Bytes runner = test::ToBytes("MZ...pretend runner...");
    const std::vector<Packed> entries = {
        {">PIVRAL SCRIPT<", test::ToBytes("MsgBox, 0, Hello\r\nExit, 3\r\n"), EntryPacking::Smallest},
        {"empty.txt", {}, EntryPacking::Compressed},
        {"stored.bin", MixedContent(70000, 1), EntryPacking::Stored},
        // Larger than the extraction window, so ExtractToFile slides it many times.
        {"big.bin", MixedContent(3 << 20, 2), EntryPacking::Compressed},
        {"tiny", {'!'}, EntryPacking::Compressed},
    };
    const std::string path = WriteArchive(test::TempPath("packed.exe"), runner, entries);

    Bytes file;
    ASSERT_TRUE(test::ReadFile(path, &file));
    EXPECT_TRUE(std::equal(runner.begin(), runner.end(), file.begin())) << "the runner part is unchanged";

    // One generator is shared with the archive, so the test can watch how each extraction leaves
    // it.
    PseudoRandom random;
    ScriptArchive archive(random);
    ASSERT_EQ(archive.Open(path.c_str()), ArchiveOk);
    EXPECT_EQ(archive.archiveOffset(), runner.size());
    for (const Packed& e : entries) {
        ExtractedContent content;
        ASSERT_EQ(archive.ExtractToMemory(e.name, &content), ArchiveOk) << e.name;
        EXPECT_TRUE(content.size == e.content.size() &&
                    std::equal(e.content.begin(), e.content.end(), content.bytes.get()))
            << e.name;
        // ExtractToFile must leave the generator exactly where ExtractToMemory did, as checked
        // below.
        const std::uint32_t stateAfterMemory = random.State();

        const std::string out = test::TempPath("out.bin");
        ASSERT_EQ(archive.ExtractToFile(e.name, out.c_str()), ArchiveOk) << e.name;
        Bytes written;
        ASSERT_TRUE(test::ReadFile(out, &written));
        EXPECT_TRUE(written == e.content) << e.name;
        EXPECT_EQ(random.State(), stateAfterMemory) << e.name;
        std::remove(out.c_str());

        std::string second;
        // Reopening makes FindEntry, and the next entry's extractions, run on a freshly opened
        // archive.
        archive.Close();
        ASSERT_EQ(archive.Open(path.c_str()), ArchiveOk);
        ASSERT_EQ(archive.FindEntry(e.name, &second), ArchiveOk);
        EXPECT_EQ(second, "source/" + e.name);
    }
    std::remove(path.c_str());
}

// Writing the same entries twice must give identical files, so the output depends only on its
// inputs.
TEST(ArchiveRoundTrip, SameInputsGiveTheSameBytes)
{
    const std::vector<Packed> entries = {{"a", MixedContent(200000, 5), EntryPacking::Compressed},
                                         {"b", test::ToBytes("text"), EntryPacking::Smallest}};
    Bytes first, second;
    // An empty prefix puts the archive at offset 0.
    ASSERT_TRUE(test::ReadFile(WriteArchive(test::TempPath("1.exe"), {}, entries), &first));
    ASSERT_TRUE(test::ReadFile(WriteArchive(test::TempPath("2.exe"), {}, entries), &second));
    EXPECT_TRUE(first == second);
    std::remove(test::TempPath("1.exe").c_str());
    std::remove(test::TempPath("2.exe").c_str());
}

// For incompressible input, Smallest must fall back to storing; the whole file, flag included,
// must match an explicit Stored write.
TEST(ArchiveRoundTrip, SmallestPackingStoresWhatDoesNotShrink)
{
    std::mt19937 rng(9);
    Bytes noise(700);  // random bytes: a stream would only add its header and 1 bit a byte
    for (auto& b : noise)
        b = static_cast<std::uint8_t>(rng());
    Bytes stored, smallest;
    ASSERT_TRUE(test::ReadFile(WriteArchive(test::TempPath("s.exe"), {}, {{"n", noise, EntryPacking::Stored}}), &stored));
    ASSERT_TRUE(test::ReadFile(WriteArchive(test::TempPath("m.exe"), {}, {{"n", noise, EntryPacking::Smallest}}), &smallest));
    EXPECT_TRUE(stored == smallest);
    std::remove(test::TempPath("s.exe").c_str());
    std::remove(test::TempPath("m.exe").c_str());
}

// Each limit the writer enforces sits one past the largest accepted value: 260 versus 259 header
// bytes, and 264 versus 263 name or second-string bytes. Calls out of order (AddEntry before
// Begin, a second Begin, a second Finish) give ArchiveInvalidArgument.
TEST(ArchiveRoundTrip, WriterRefusesWhatTheReaderWouldReject)
{
    const std::string path = test::TempPath("refused.exe");
    std::remove(path.c_str());
    ArchiveWriter writer;
    const std::uint8_t byte = 0;
    // AddEntry before Begin is refused.
    EXPECT_EQ(writer.AddEntry("a", "", &byte, 1, EntryPacking::Stored), ArchiveInvalidArgument);
    EXPECT_EQ(writer.Begin(path.c_str(), std::string(260, 'h')), ArchiveInvalidArgument);
    ASSERT_EQ(writer.Begin(path.c_str(), std::string(259, 'h')), ArchiveOk);
    EXPECT_EQ(writer.Begin(path.c_str(), "again"), ArchiveInvalidArgument);
    EXPECT_EQ(writer.AddEntry(std::string(264, 'n'), "", &byte, 1, EntryPacking::Stored), ArchiveInvalidArgument);
    EXPECT_EQ(writer.AddEntry("n", std::string(264, 's'), &byte, 1, EntryPacking::Stored), ArchiveInvalidArgument);
    // Both strings at their 263-byte limit together are accepted, and the reader then extracts the
    // entry.
    EXPECT_EQ(writer.AddEntry(std::string(263, 'n'), std::string(263, 's'), &byte, 1, EntryPacking::Stored), ArchiveOk);
    EXPECT_EQ(writer.Finish(), ArchiveOk);
    EXPECT_EQ(writer.Finish(), ArchiveInvalidArgument);

    PseudoRandom random;
    ScriptArchive archive(random);
    ASSERT_EQ(archive.Open(path.c_str()), ArchiveOk);
    ExtractedContent content;
    EXPECT_EQ(archive.ExtractToMemory(std::string(263, 'n'), &content), ArchiveOk);
    std::remove(path.c_str());
}

}  // namespace
}  // namespace pivral
