/*
 * Tests ScriptArchive on archives built field by field by test::ArchiveBytes and written to
 * scratch files. It checks extraction to memory and to file, how entries are searched and matched,
 * and where the shared generator stands after each call. It also checks the result code for each
 * kind of damage. The fixture owns one PseudoRandom handed to the archive, so tests can read
 * random_.State() after any call.
 */
#include "archive/script_archive.h"

#include <gtest/gtest.h>

#include <string>

#include "archive_test_support.h"

namespace pivral {
namespace {

using test::ArchiveBytes;
using test::Bytes;

// A 14-byte VQ01 stream (an 8-byte header with big-endian content size 9, then 6 bytes of codes)
// that the tests expect to decode to "abcabcabc".
const Bytes kAbcStream = {'V', 'Q', '0', '1', 0x00, 0x00, 0x00, 0x09, 0x30, 0x98, 0x8C, 0x70, 0x00, 0x18};

class ScriptArchiveTest : public ::testing::Test {
protected:
    // Opens archive bytes written to a scratch file.
    ArchiveResult OpenBytes(const Bytes& bytes)
    {
        // The path depends on the test's name, so a second OpenBytes in the same test rewrites the
        // same file.
        path_ = test::WriteTempFile("archive.bin", bytes);
        return archive_.Open(path_.c_str());
    }
    std::string Extract(const std::string& name, ArchiveResult* result)
    {
        ExtractedContent content;
        *result = archive_.ExtractToMemory(name, &content);
        // The string comes from whatever `content` holds, so a failing extraction is checked to
        // yield "".
        return std::string(reinterpret_cast<const char*>(content.bytes.get()), content.size);
    }
    // ExtractToFile into a scratch file, read back and removed.
    std::string ExtractFile(const std::string& name, ArchiveResult* result)
    {
        const std::string out = test::TempPath("extracted.out");
        *result = archive_.ExtractToFile(name, out.c_str());
        Bytes written;
        // The read result is ignored: when no file was written, `written` stays empty and the
        // helper returns "".
        test::ReadFile(out, &written);
        std::remove(out.c_str());
        return std::string(written.begin(), written.end());
    }
    // Both extractions of `name` succeed with `content`.
    void ExpectBothExtractions(const std::string& name, const std::string& content)
    {
        ArchiveResult result;
        EXPECT_EQ(Extract(name, &result), content) << name;
        EXPECT_EQ(result, ArchiveOk) << name;
        EXPECT_EQ(ExtractFile(name, &result), content) << name;
        EXPECT_EQ(result, ArchiveOk) << name;
    }
    // Closes the archive before its file is removed.
    void TearDown() override
    {
        archive_.Close();
        std::remove(path_.c_str());
    }

    PseudoRandom random_;
    // random_ is declared before archive_, so it exists when archive_ is constructed with it.
    ScriptArchive archive_{random_};
    std::string path_;
};

TEST_F(ScriptArchiveTest, ExtractsStoredAndCompressedEntries)
{
    ASSERT_EQ(OpenBytes(ArchiveBytes()
                            .Stored(">PIVRAL SCRIPT<", "MsgBox, 0, Hi\r\n")
                            .Entry("abc.txt", kAbcStream, 1, 9)
                            .Finish()),
              ArchiveOk);
    ArchiveResult result;
    EXPECT_EQ(Extract(">PIVRAL SCRIPT<", &result), "MsgBox, 0, Hi\r\n");
    EXPECT_EQ(result, ArchiveOk);
    ExpectBothExtractions("abc.txt", "abcabcabc");
}

// The data keystream seed is header sum + 7193, so "abc" (294) and "\xFF" (-1) each decode "hello"
// only if the sum is signed.
TEST_F(ScriptArchiveTest, HeaderSumSeedsTheDataKeystream)
{
    // 'abc' sums to 294; a wrong sum would descramble the entry into noise.
    ASSERT_EQ(OpenBytes(ArchiveBytes("abc").Stored("x", "hello").Finish()), ArchiveOk);
    EXPECT_EQ(archive_.headerSum(), 294);
    EXPECT_STREQ(archive_.headerText(), "abc");
    ArchiveResult result;
    EXPECT_EQ(Extract("x", &result), "hello");

    ASSERT_EQ(OpenBytes(ArchiveBytes("\xFF").Stored("x", "hello").Finish()), ArchiveOk);
    EXPECT_EQ(archive_.headerSum(), -1);
    EXPECT_EQ(Extract("x", &result), "hello");
}

// Duplicate names are allowed; the search stops at the first match.
TEST_F(ScriptArchiveTest, FirstOfTwoEqualNamesWins)
{
    ASSERT_EQ(OpenBytes(ArchiveBytes().Stored("a", "first").Stored("a", "second").Finish()), ArchiveOk);
    ArchiveResult result;
    EXPECT_EQ(Extract("a", &result), "first");
}

TEST_F(ScriptArchiveTest, NamesMatchByteForByteIncludingCase)
{
    ASSERT_EQ(OpenBytes(ArchiveBytes().Stored("A.TXT", "upper").Stored("ab", "two").Finish()), ArchiveOk);
    ArchiveResult result;
    // A lowercase name, a trailing space, a prefix, a one-letter name and an empty name all miss.
    for (const char* other : {"a.txt", "A.TXT ", "A.TX", "a", ""}) {
        EXPECT_EQ(Extract(other, &result), "") << other;
        EXPECT_EQ(result, ArchiveEntryNotFound) << other;
    }
    EXPECT_EQ(Extract("A.TXT", &result), "upper");
}

// Each extraction restarts from the first entry, so "one" is found after "two", and a miss does
// not break the next lookup.
TEST_F(ScriptArchiveTest, SeveralExtractionsEachStartAtTheFirstEntry)
{
    ASSERT_EQ(OpenBytes(ArchiveBytes().Stored("one", "1").Stored("two", "2").Finish()), ArchiveOk);
    ArchiveResult result;
    EXPECT_EQ(Extract("two", &result), "2");
    EXPECT_EQ(Extract("one", &result), "1");
    EXPECT_EQ(Extract("three", &result), "");
    EXPECT_EQ(result, ArchiveEntryNotFound);
    EXPECT_EQ(Extract("two", &result), "2");
}

// Both a stored empty entry and a compressed stream of size 0 give size 0. ExtractToFile still
// truncates an existing file.
TEST_F(ScriptArchiveTest, EmptyEntryGivesEmptyBlockAndTruncatesOutput)
{
    ASSERT_EQ(OpenBytes(ArchiveBytes().Stored("empty", "").Entry("zero", Bytes{'V', 'Q', '0', '1', 0, 0, 0, 0}, 1, 0).Finish()),
              ArchiveOk);
    for (const char* name : {"empty", "zero"}) {
        ExtractedContent content;
        EXPECT_EQ(archive_.ExtractToMemory(name, &content), ArchiveOk) << name;
        EXPECT_EQ(content.size, 0u);
        const std::string out = test::WriteTempFile("old.out", test::ToBytes("old content"));
        EXPECT_EQ(archive_.ExtractToFile(name, out.c_str()), ArchiveOk) << name;
        Bytes written;
        ASSERT_TRUE(test::ReadFile(out, &written));
        EXPECT_TRUE(written.empty()) << name;
        std::remove(out.c_str());
    }
}

TEST_F(ScriptArchiveTest, ArchiveWithoutEntriesOrWithTrailingJunkEndsTheSearch)
{
    ASSERT_EQ(OpenBytes(ArchiveBytes().Finish()), ArchiveOk);
    ArchiveResult result;
    EXPECT_EQ(Extract("x", &result), "");
    EXPECT_EQ(result, ArchiveEntryNotFound);

    // Bytes after the last entry that do not descramble to "FILE" end the list.
    ASSERT_EQ(OpenBytes(ArchiveBytes().Stored("x", "1").Raw({'F', 'I', 'L', 'E', 0, 0}).Finish()), ArchiveOk);
    // Trailing bytes that are not a valid tag end the search with not-found, not corruption.
    EXPECT_EQ(Extract("y", &result), "");
    EXPECT_EQ(result, ArchiveEntryNotFound);
}

// FindEntry returns the entry's second string as written.
TEST_F(ScriptArchiveTest, FindEntryGivesSecondStringAndStopsAtTheFlag)
{
    ASSERT_EQ(OpenBytes(ArchiveBytes().Entry("a", test::ToBytes("12"), 0, 2, "C:\\src\\a.txt").Finish()), ArchiveOk);
    std::string second;
    ASSERT_EQ(archive_.FindEntry("a", &second), ArchiveOk);
    EXPECT_EQ(second, "C:\\src\\a.txt");
}

TEST_F(ScriptArchiveTest, GeneratorContinuesFromTheLastKeystream)
{
    const ArchiveBytes builder = ArchiveBytes("Pivral 0.1").Stored("first", "1234").Stored("second", "abcdefg");
    ASSERT_EQ(OpenBytes(builder.Finish()), ArchiveOk);
    // Open leaves the generator 10 steps past seed 10 + 36912, the header-length-based seed for
    // "Pivral 0.1".
    EXPECT_EQ(random_.State(), test::StateAfter(10 + 36912, 10));  // the header text

    ArchiveResult result;
    EXPECT_EQ(Extract("second", &result), "abcdefg");
    // Only the last keystream counts: after the data of "second" (7 bytes), the state is 7 steps
    // past the data seed.
    EXPECT_EQ(random_.State(), test::StateAfter(builder.dataSeed(), 7));  // the data, S bytes

    // A search that runs off the end descrambles a last, absent tag.
    EXPECT_EQ(Extract("missing", &result), "");
    // A search that runs off the end leaves the state 4 steps past the tag seed 3417.
    EXPECT_EQ(random_.State(), test::StateAfter(3417, 4));

    const std::string out = test::TempPath("second.out");
    EXPECT_EQ(archive_.ExtractToFile("second", out.c_str()), ArchiveOk);
    // ExtractToFile leaves the same state as ExtractToMemory.
    EXPECT_EQ(random_.State(), test::StateAfter(builder.dataSeed(), 7));
    std::remove(out.c_str());
}

// "odd" carries 15 data bytes for 9 content bytes and "long" carries 6 for 3. The expected states
// show the keystream advancing by the stored size S, not the content size.
TEST_F(ScriptArchiveTest, ExtractToFileRunsTheKeystreamOverAllStoredBytes)
{
    // Compressed data with an odd trailing byte, and stored data longer than
    // its content: in both, every data byte counts, as for ExtractToMemory.
    Bytes padded = kAbcStream;
    padded.push_back(0x00);
    const ArchiveBytes builder = ArchiveBytes().Entry("odd", padded, 1, 9).Entry("long", test::ToBytes("abcdef"), 0, 3);
    ASSERT_EQ(OpenBytes(builder.Finish()), ArchiveOk);
    const std::string out = test::TempPath("out");
    for (const auto& [name, size, text] : {std::tuple{"odd", 15, "abcabcabc"}, std::tuple{"long", 6, "abc"}}) {
        EXPECT_EQ(archive_.ExtractToFile(name, out.c_str()), ArchiveOk);
        EXPECT_EQ(random_.State(), test::StateAfter(builder.dataSeed(), size)) << name;
        ArchiveResult result;
        EXPECT_EQ(Extract(name, &result), text);
        EXPECT_EQ(random_.State(), test::StateAfter(builder.dataSeed(), size)) << name;
        Bytes written;
        ASSERT_TRUE(test::ReadFile(out, &written));
        EXPECT_EQ(written, test::ToBytes(text));
    }
    std::remove(out.c_str());
}

// A missing directory gives ArchiveCannotCreateOutput, but an absent entry still gives not-found,
// so the search runs before the output is created.
TEST_F(ScriptArchiveTest, OutputThatCannotBeCreatedGivesSeven)
{
    ASSERT_EQ(OpenBytes(ArchiveBytes().Stored("a", "1").Finish()), ArchiveOk);
    const std::string out = test::TempPath("no-such-dir/a.txt");
    EXPECT_EQ(archive_.ExtractToFile("a", out.c_str()), ArchiveCannotCreateOutput);
    EXPECT_EQ(archive_.ExtractToFile("b", out.c_str()), ArchiveEntryNotFound);
}

// Before a successful Open, and after a failed one, extraction gives ArchiveInvalidArgument;
// closing twice does nothing harmful.
TEST_F(ScriptArchiveTest, UseBeforeOpenAndRepeatedCloseAreHarmless)
{
    ExtractedContent content;
    EXPECT_EQ(archive_.ExtractToMemory("a", &content), ArchiveInvalidArgument);
    EXPECT_EQ(archive_.Open(test::TempPath("missing.exe").c_str()), ArchiveCannotOpen);
    EXPECT_EQ(archive_.ExtractToMemory("a", &content), ArchiveInvalidArgument);
    archive_.Close();
    archive_.Close();
}

// Damage in the fixed part, all found by Open.
TEST_F(ScriptArchiveTest, OpenRejectsDamagedHeaders)
{
    const Bytes good = ArchiveBytes("Pivral 0.1").Stored("a", "1").Finish();
    // From `a`, the signature takes bytes a to a+15, the version a+16, the masked header length
    // a+17 to a+20, and the header text starts at a+21.
    const std::size_t a = 7;  // the builder's default prefix: the archive offset
    // A copy of `good` with one byte changed.
    auto with = [&](std::size_t at, std::uint8_t value) {
        Bytes b = good;
        b[at] = value;
        return b;
    };
    // Overwrites the little-endian trailer that holds the archive offset.
    auto trailer = [&](std::uint32_t offset) {
        Bytes b = good;
        for (int i = 0; i < 4; ++i)
            b[b.size() - 4 + i] = static_cast<std::uint8_t>(offset >> (8 * i));
        return b;
    };
    // Writes header length `h` under the 0xB27D mask.
    auto headerLength = [&](std::uint32_t h) {
        Bytes b = good;
        for (int i = 0; i < 4; ++i)
            b[a + 17 + i] = static_cast<std::uint8_t>((h ^ 0xB27D) >> (8 * i));
        return b;
    };
    auto cut = [&](std::size_t size) { Bytes b(good.begin(), good.begin() + size); return test::Bytes(b); };
    // Appends a trailer pointing at `a`, so a truncated archive is still located.
    auto withTrailer = [&](Bytes b) {
        for (int i = 0; i < 4; ++i)
            b.push_back(static_cast<std::uint8_t>(a >> (8 * i)));
        return b;
    };

    // "ends in the header length" keeps 2 of its 4 bytes, and "cut short" keeps 5 of the 10 header
    // text bytes. The mask leaves the top byte alone, so 0xFF at a+20 makes the length at least
    // 0xFF000000.
    const struct {
        const char* fault;
        Bytes bytes;
        ArchiveResult expected;
    } cases[] = {
        {"last signature byte differs", with(a + 15, 0xCE), ArchiveBadSignature},
        {"first signature byte differs", with(a, 0x00), ArchiveBadSignature},
        {"version 2", with(a + 16, 2), ArchiveBadVersion},
        {"version 0", with(a + 16, 0), ArchiveBadVersion},
        {"empty file", {}, ArchiveBadSignature},
        {"file shorter than a trailer", {1, 2, 3}, ArchiveBadSignature},
        {"trailer points past the end", trailer(0x7FFFFFF0), ArchiveBadSignature},
        {"trailer points at the trailer", trailer(static_cast<std::uint32_t>(good.size() - 4)), ArchiveBadSignature},
        {"file ends in the header length", withTrailer(cut(a + 19)), ArchiveBadSignature},
        {"header text cut short", withTrailer(cut(a + 21 + 5)), ArchiveBadSignature},
        {"header length 260", headerLength(260), ArchiveBadSignature},
        {"header length near 4 GB", with(a + 20, 0xFF), ArchiveBadSignature},
    };
    for (const auto& c : cases)
        EXPECT_EQ(OpenBytes(c.bytes), c.expected) << c.fault;
}

// 259 bytes is the longest header text Open accepts, one below the rejected 260.
TEST_F(ScriptArchiveTest, LongestHeaderTextIsAccepted)
{
    ASSERT_EQ(OpenBytes(ArchiveBytes(std::string(259, 'h')).Stored("a", "1").Finish()), ArchiveOk);
    EXPECT_EQ(std::string(archive_.headerText()), std::string(259, 'h'));
    ArchiveResult result;
    EXPECT_EQ(Extract("a", &result), "1");
}

// A description of the damage paired with a builder holding it.
struct DamagedEntry {
    const char* fault;
    ArchiveBytes archive;
};

// Damage inside the entry list: every extraction reports a corrupt entry,
// allocates nothing from the bad sizes, and leaves no output file behind.
TEST_F(ScriptArchiveTest, ExtractionsRejectDamagedEntries)
{
    const std::string maxName(263, 'n');
    // Each case puts damage in entry "a" or in an entry ahead of it. The last case gives "other" a
    // stored size of 0x7FFFFFFF that runs past the file, so the search cannot step over it to
    // reach the valid "a".
    const DamagedEntry cases[] = {
        {"name longer than 263 bytes",
         ArchiveBytes().Tag().Raw32(264 ^ 0x6E13).Raw(Bytes(264, 'n')).Raw32(0 ^ 0x5D71)},
        {"second string longer than 263 bytes",
         ArchiveBytes().Tag().Raw32(1 ^ 0x6E13).Raw({'x'}).Raw32(264 ^ 0x5D71).Raw(Bytes(264, 's'))},
        {"name cut by the end of the file", ArchiveBytes().Tag().Raw32(40 ^ 0x6E13).Raw({'x', 'y'})},
        {"sizes cut by the end of the file",
         ArchiveBytes().Tag().Raw32(1 ^ 0x6E13).Raw(test::Scramble({'a'}, 1 + 27309)).Raw32(0 ^ 0x5D71).Raw({0, 0x9E})},
        {"stored size larger than the file", ArchiveBytes().EntryHead("a", 0, 0xFFFFFF00, 0xFFFFFF00).Data({1, 2, 3})},
        {"stored content larger than its data", ArchiveBytes().EntryHead("a", 0, 3, 4).Data({1, 2, 3})},
        {"compressed data shorter than a stream header", ArchiveBytes().EntryHead("a", 1, 4, 0).Data({'V', 'Q', '0', '1'})},
        {"compressed content beyond what the stream can hold",
         ArchiveBytes().EntryHead("a", 1, 10, 17).Data({'V', 'Q', '0', '1', 0, 0, 0, 17, 0, 0})},
        {"compressed data without the magic",
         ArchiveBytes().EntryHead("a", 1, 14, 9).Data({'X', 'Q', '0', '1', 0, 0, 0, 9, 0x30, 0x98, 0x8C, 0x70, 0x00, 0x18})},
        {"stream size differs from the entry's",
         ArchiveBytes().EntryHead("a", 1, 14, 6).Data({'V', 'Q', '0', '1', 0, 0, 0, 9, 0x30, 0x98, 0x8C, 0x70, 0x00, 0x18})},
        {"stream distance before the output start",
         ArchiveBytes().Entry("a", test::VqStream(5, "0 01100001 0 01100010 1 0000000000000 0000"), 1, 5)},
        {"stream match past the content size",
         ArchiveBytes().Entry("a", test::VqStream(4, "0 01100001 0 01100010 0 01100011 1 0000000000000 0000"), 1, 4)},
        {"stream ends before its codes", ArchiveBytes().Entry("a", test::VqStream(20, "0 01100001"), 1, 20)},
        {"bad entry before the one asked for",
         ArchiveBytes().EntryHead("other", 0, 0x7FFFFFFF, 0x7FFFFFFF).Stored("a", "1")},
    };
    for (const DamagedEntry& c : cases) {
        // Open succeeds for every case, since it checks only the fixed part and not the entries.
        ASSERT_EQ(OpenBytes(c.archive.Finish()), ArchiveOk) << c.fault;
        ArchiveResult result;
        EXPECT_EQ(Extract("a", &result), "") << c.fault;
        EXPECT_EQ(result, ArchiveCorruptEntry) << c.fault;
        const std::string out = test::TempPath("damaged.out");
        EXPECT_EQ(archive_.ExtractToFile("a", out.c_str()), ArchiveCorruptEntry) << c.fault;
        // No output file may exist afterwards, whether it was never created or was removed.
        EXPECT_FALSE(test::FileExists(out)) << c.fault;
    }
    // The longest allowed name is no damage.
    ASSERT_EQ(OpenBytes(ArchiveBytes().Stored(maxName, "ok").Finish()), ArchiveOk);
    ArchiveResult result;
    EXPECT_EQ(Extract(maxName, &result), "ok");
}

// The search steps over an entry by its stored size alone: a content size
// that does not fit its data damages only that entry, never the ones after it.
TEST_F(ScriptArchiveTest, ImpossibleContentSizeHidesNoLaterEntry)
{
    // A stored entry with content 6 from 5 data bytes, and a compressed entry claiming 17 bytes
    // from a 10-byte stream.
    const ArchiveBytes inFront[] = {
        ArchiveBytes().EntryHead("bad", 0, 5, 6).Data({1, 2, 3, 4, 5}),  // stored: U > S
        ArchiveBytes().EntryHead("bad", 1, 10, 17).Data({'V', 'Q', '0', '1', 0, 0, 0, 17, 0, 0}),
    };
    // Taken by value, because Stored appends to the builder.
    for (ArchiveBytes archive : inFront) {
        ASSERT_EQ(OpenBytes(archive.Stored(">PIVRAL SCRIPT<", "Exit, 0").Finish()), ArchiveOk);
        ExpectBothExtractions(">PIVRAL SCRIPT<", "Exit, 0");

        // The damaged entry itself is still refused.
        ArchiveResult result;
        EXPECT_EQ(Extract("bad", &result), "");
        EXPECT_EQ(result, ArchiveCorruptEntry);
        std::vector<ArchiveEntryInfo> entries;
        // Listing also steps over the bad entry by its stored size and still reports both entries.
        EXPECT_EQ(archive_.ListEntries(&entries), ArchiveOk);
        ASSERT_EQ(entries.size(), 2u);
        EXPECT_EQ(entries[1].name, ">PIVRAL SCRIPT<");
    }
}

// When the damage is found before the output is opened, as with a bad stream magic here, an
// existing output file keeps its old content.
TEST_F(ScriptArchiveTest, DamageFoundBeforeWritingLeavesExistingOutputAlone)
{
    ASSERT_EQ(OpenBytes(ArchiveBytes()
                            .EntryHead("a", 1, 14, 9)
                            .Data({'X', 'Q', '0', '1', 0, 0, 0, 9, 0x30, 0x98, 0x8C, 0x70, 0x00, 0x18})
                            .Finish()),
              ArchiveOk);
    const std::string out = test::WriteTempFile("keep.out", test::ToBytes("keep me"));
    EXPECT_EQ(archive_.ExtractToFile("a", out.c_str()), ArchiveCorruptEntry);
    Bytes kept;
    ASSERT_TRUE(test::ReadFile(out, &kept));
    EXPECT_EQ(kept, test::ToBytes("keep me"));
    std::remove(out.c_str());
}

}  // namespace
}  // namespace pivral
