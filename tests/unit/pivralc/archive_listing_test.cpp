/*
 * Tests pivralc's --list and --extract on archives whose entry names climb out of a folder or hold
 * control bytes, on archives with a damaged entry, and the escaping that links the two commands.
 * HostileArchive builds a copy of the fake runner in SetUp, adding three entries in a fixed order.
 * Each test then runs the command line through RunCli and checks the exit code, stdout, stderr and
 * the set of files left in the temporary folder. Exit code 0 means success, 2 a usage mistake, and
 * 3 a missing entry, a missing file or damage. --extract takes a name in the escaped form that
 * --list prints, and the two forms round-trip through EscapeForDisplay and UnescapeEntryName.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>

#include "archive/archive_writer.h"
#include "../archive/archive_test_support.h"
#include "archive_listing.h"
#include "display_text.h"
#include "pivralc_app.h"
#include "pivralc_test_support.h"

namespace pivralc {
namespace {

using namespace pivralc::test;

// Joined to the current folder, this name reaches two levels up. The extract test checks that no
// file appears at that spot.
const std::string kTraversalName = "../../pivralc-escaped.txt";
// Holds BEL, an ESC colour sequence, a newline, DEL and a byte above 0x7F. --list must escape each
// of these.
const std::string kControlName = std::string("bell\x07\x1b[31mred\nline\x7f\xe9");

class HostileArchive : public TempFolderTest {
protected:
    // The damage test finds the second entry by measuring the first, so the order of the Add calls
    // matters. An ASSERT here stops the test before its body runs.
    void SetUp() override
    {
        TempFolderTest::SetUp();
        exe_ = PathOf("hostile.exe");
        WriteFile(exe_, FakeRunner());
        pivral::ArchiveWriter writer;
        ASSERT_EQ(writer.Begin(exe_.c_str(), "Pivral 0.1"), pivral::ArchiveOk);
        Add(writer, kTraversalName, "climbs out");
        Add(writer, kControlName, "controls");
        Add(writer, "plain.txt", std::string(500, 'p'));
        ASSERT_EQ(writer.Finish(), pivral::ArchiveOk);
    }

    // This helper is static and returns void so that ASSERT_EQ can be used in it. Every entry gets
    // the second string "second" and Smallest packing. The 500 repeated bytes of plain.txt are
    // what the listing test expects to see as compressed.
    static void Add(pivral::ArchiveWriter& writer, const std::string& name, const std::string& content)
    {
        ASSERT_EQ(writer.AddEntry(name, "second", reinterpret_cast<const std::uint8_t*>(content.data()),
                                  static_cast<std::uint32_t>(content.size()), pivral::EntryPacking::Smallest),
                  pivral::ArchiveOk);
    }

    std::string exe_;
};

// Escapes are \xHH with upper-case hex. The loop then checks that every printed byte is a newline
// or printable ASCII.
TEST_F(HostileArchive, ListingEscapesControlCharactersAndNonAsciiBytes)
{
    const RunResult result = RunCli({"--list", exe_});
    ASSERT_EQ(result.exitCode, 0) << result.err;
    EXPECT_NE(result.out.find("bell\\x07\\x1B[31mred\\x0Aline\\x7F\\xE9"), std::string::npos) << result.out;
    EXPECT_NE(result.out.find(kTraversalName), std::string::npos);
    EXPECT_NE(result.out.find("compressed  plain.txt"), std::string::npos) << result.out;
    for (char c : result.out) {
        const auto byte = static_cast<unsigned char>(c);
        EXPECT_TRUE(c == '\n' || (byte >= 0x20 && byte < 0x7F)) << "raw byte " << int(byte) << " printed";
    }
    // Two heading lines and one line per entry: no name broke a line.
    EXPECT_EQ(std::count(result.out.begin(), result.out.end(), '\n'), 5) << result.out;
}

// The climbing name only selects the entry, and the bytes go to -o. lexically_normal folds the
// ".." parts, so the check looks at the real spot two folders up.
TEST_F(HostileArchive, ExtractWritesOnlyTheNamedOutput)
{
    const fs::path escapeTarget = fs::current_path() / kTraversalName;
    const RunResult traversal = RunCli({"--extract", exe_, kTraversalName, "-o", PathOf("one.out")});
    ASSERT_EQ(traversal.exitCode, 0) << traversal.err;
    EXPECT_EQ(ReadFile(folder_ / "one.out"), "climbs out");
    EXPECT_FALSE(fs::exists(escapeTarget.lexically_normal()));

    // The name is given as --list prints it.
    const RunResult controls = RunCli({"--extract", exe_, EscapeForDisplay(kControlName), "-o", PathOf("two.out")});
    ASSERT_EQ(controls.exitCode, 0) << controls.err;
    EXPECT_EQ(ReadFile(folder_ / "two.out"), "controls");
    // FilesBelow proves that neither extract created any other file anywhere under the folder.
    EXPECT_EQ(FilesBelow(folder_), (std::set<std::string>{"hostile.exe", "one.out", "two.out"}));
}

// Exit code 3 with keep.out still holding "kept" shows the output is not opened or truncated
// before the entry is found.
TEST_F(HostileArchive, ExtractOfAMissingEntryLeavesTheOutputAlone)
{
    WriteFile(folder_ / "keep.out", "kept");
    const RunResult result = RunCli({"--extract", exe_, "absent", "-o", PathOf("keep.out")});
    EXPECT_EQ(result.exitCode, 3);
    EXPECT_NE(result.err.find("no entry of that name"), std::string::npos) << result.err;
    EXPECT_EQ(ReadFile(folder_ / "keep.out"), "kept");
    EXPECT_EQ(FilesBelow(folder_), (std::set<std::string>{"hostile.exe", "keep.out"}));
}

// This overwrites the second entry's name length. The damage must stop the listing after the first
// entry and before plain.txt, with exit code 3.
TEST_F(HostileArchive, DamagedEntryEndsTheListingWithAnError)
{
    ArchiveListing listing;
    ASSERT_EQ(ListArchive(exe_, &listing), pivral::ArchiveOk);
    // Second entry's name length field: archive offset, 21 header bytes and
    // the header text, the whole first entry (21 + N + M + S), then its tag.
    const pivral::ArchiveEntryInfo& first = listing.entries[0];
    // Worked case: the first entry has a 25-byte name ("../../pivralc-escaped.txt") and a 6-byte
    // second string ("second"), so field = offset + 21 + header length + 21 + 25 + 6 + storedSize
    // + 4.
    const std::size_t field = listing.archiveOffset + 21 + listing.headerText.size() + 21 + first.name.size() +
                              first.secondString.size() + first.storedSize + 4;
    std::string bytes = ReadFile(exe_);
    // The value 264 is XORed with 0x6E13 before it is stored, and the loop below writes it low
    // byte first.
    const std::uint32_t tooLong = 264u ^ 0x6E13u;
    for (int i = 0; i < 4; ++i) bytes[field + i] = static_cast<char>(tooLong >> (8 * i));
    WriteFile(exe_, bytes);

    const RunResult result = RunCli({"--list", exe_});
    EXPECT_EQ(result.exitCode, 3);
    EXPECT_NE(result.out.find("pivralc-escaped.txt"), std::string::npos) << "entries before the damage listed";
    EXPECT_EQ(result.out.find("plain.txt"), std::string::npos);
    EXPECT_NE(result.err.find("damaged"), std::string::npos) << result.err;
}

// An entry whose content size cannot fit its data, in front of the script:
// --list shows both and marks the bad one, --extract gets the script and
// calls only the bad entry damaged, as the runner's own search does.
TEST_F(TempFolderTest, ListAndExtractAgreeAroundAnEntryWithImpossibleContentSize)
{
    pivral::test::ArchiveBytes archive;
    archive.EntryHead("bad", 0, 5, 6).Data({1, 2, 3, 4, 5}).Stored(">PIVRAL SCRIPT<", "Exit, 0");
    const pivral::test::Bytes bytes = archive.Finish();
    const std::string exe = PathOf("bad.exe");
    WriteFile(exe, std::string(bytes.begin(), bytes.end()));

    const RunResult list = RunCli({"--list", exe});
    EXPECT_EQ(list.exitCode, 0) << list.err;
    // The "*" between the packing word and the name marks the entry whose size cannot fit its
    // data.
    EXPECT_NE(list.out.find("stored    * bad"), std::string::npos) << list.out;
    EXPECT_NE(list.out.find("stored      >PIVRAL SCRIPT<"), std::string::npos) << list.out;

    const RunResult script = RunCli({"--extract", exe, ">PIVRAL SCRIPT<", "-o", PathOf("script.out")});
    EXPECT_EQ(script.exitCode, 0) << script.err;
    EXPECT_EQ(ReadFile(folder_ / "script.out"), "Exit, 0");

    const RunResult bad = RunCli({"--extract", exe, "bad", "-o", PathOf("bad.out")});
    EXPECT_EQ(bad.exitCode, 3);
    EXPECT_NE(bad.err.find("damaged"), std::string::npos) << bad.err;
    // A failed extract creates no output file at all.
    EXPECT_FALSE(fs::exists(folder_ / "bad.out"));
}

// The round trip covers all 256 byte values and several backslash cases. A backslash followed by
// "x" is itself escaped as \x5C so it cannot be read back as an escape. Other backslashes, as in
// Windows paths, are left as they are.
TEST(DisplayText, EscapedNamesReadBackToTheSameBytes)
{
    std::string everyByte;
    for (int b = 0; b < 256; ++b) everyByte += static_cast<char>(b);
    for (const std::string& name : {std::string("c:\\dir\\file.txt"), std::string("a\\x41"), std::string("\\"),
                                    std::string("\\\\x"), kControlName, everyByte}) {
        EXPECT_EQ(UnescapeEntryName(EscapeForDisplay(name)), name) << EscapeForDisplay(name);
    }
    EXPECT_EQ(EscapeForDisplay("c:\\dir\\file.txt"), "c:\\dir\\file.txt") << "paths stay readable";
    EXPECT_EQ(EscapeForDisplay("a\\x41"), "a\\x5Cx41");
}

// Each mistake exits with 2 and the "pivralc: error:" prefix. --extract without -o counts as a
// mistake, and --help exits 0 and describes the exit codes.
TEST_F(TempFolderTest, CommandLineMistakesAreUsageErrors)
{
    WriteFile(folder_ / "s.pvl", "Exit");
    const std::string script = PathOf("s.pvl");
    const std::vector<std::vector<std::string>> mistakes = {
        {},
        {"--bogus", script},
        {script, "other.pvl"},
        {"--check", script, "--list"},
        {"--extract", "x.exe", "entry"},  // no -o: names are never paths
        {"--list", "x.exe", "--force"},
        {script, "-o"},
    };
    for (const auto& arguments : mistakes) {
        const RunResult result = RunCli(arguments);
        EXPECT_EQ(result.exitCode, 2) << (arguments.empty() ? "(none)" : arguments[0]) << " " << arguments.size();
        EXPECT_NE(result.err.find("pivralc: error:"), std::string::npos);
    }
    const RunResult help = RunCli({"--help"});
    EXPECT_EQ(help.exitCode, 0);
    EXPECT_NE(help.out.find("exit codes"), std::string::npos);
}

// With no -o, the output is written next to the script with .pvl replaced by .exe. A missing input
// exits 3, and so does --list on a plain script that holds no archive.
TEST_F(TempFolderTest, BuildsBesideTheScriptAndReportsMissingFilesAsIoErrors)
{
    WriteFile(folder_ / "runner.exe", FakeRunner());
    WriteFile(folder_ / "sub" / "prog.pvl", "Exit, 3");
    const RunResult built = RunCli({PathOf("sub/prog.pvl"), "--runner", PathOf("runner.exe")});
    EXPECT_EQ(built.exitCode, 0) << built.err;
    EXPECT_TRUE(fs::exists(folder_ / "sub" / "prog.exe"));

    EXPECT_EQ(RunCli({PathOf("absent.pvl"), "--runner", PathOf("runner.exe")}).exitCode, 3);
    EXPECT_EQ(RunCli({"--check", PathOf("absent.pvl")}).exitCode, 3);
    EXPECT_EQ(RunCli({"--list", PathOf("sub/prog.pvl")}).exitCode, 3) << "a file without an archive";
    EXPECT_EQ(RunCli({"--check", PathOf("sub/prog.pvl")}).exitCode, 0);
}

}  // namespace
}  // namespace pivralc
