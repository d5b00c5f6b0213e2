/*
 * Packs scripts into an executable through PackScript, using files in a fresh temporary folder,
 * and reads the result back through ScriptArchive and ListArchive. The fixture writes a runner, a
 * small text file and a large compressible file, and Pack writes the script before each build. The
 * tests check entry names, content, compression and the options entry, and that identical inputs
 * give identical bytes. Failing cases check the status returned and that existing files are left
 * as they were.
 */
#include <gtest/gtest.h>

#include "archive/script_archive.h"
#include "archive_listing.h"
#include "pivralc_test_support.h"
#include "script_packer.h"

namespace pivralc {
namespace {

using namespace pivralc::test;

// Returns an entry's bytes, or an empty string when extraction fails, after recording the failure
// as a non-fatal expectation.
std::string ExtractFrom(const std::string& exe, const std::string& entry)
{
    pivral::PseudoRandom random;
    pivral::ScriptArchive archive(random);
    EXPECT_EQ(archive.Open(exe.c_str()), pivral::ArchiveOk);
    pivral::ExtractedContent content;
    const pivral::ArchiveResult result = archive.ExtractToMemory(entry, &content);
    EXPECT_EQ(result, pivral::ArchiveOk) << entry;
    // Without this return, content would be read even though extraction had not filled it.
    if (result != pivral::ArchiveOk) return std::string();
    return std::string(reinterpret_cast<const char*>(content.bytes.get()), content.size);
}

class ScriptPacker : public TempFolderTest {
protected:
    void SetUp() override
    {
        TempFolderTest::SetUp();
        WriteFile(folder_ / "runner.exe", FakeRunner());
        WriteFile(folder_ / "data" / "notes.txt", "notes\r\n");
        // 4004 bytes of mostly one letter, so the packer should store this file compressed.
        logo_ = std::string(4000, 'L') + "tail";  // compresses well
        WriteFile(folder_ / "logo.bin", logo_);
    }

    // The script is rewritten on every call, so one test can pack several scripts in turn.
    PackOutcome Pack(const std::string& script, const std::string& output = "out.exe", bool force = false,
                     const pivral::RunOptions& runOptions = {})
    {
        WriteFile(folder_ / "main.pvl", script);
        return PackScript(PackRequest{PathOf("main.pvl"), PathOf("runner.exe"), PathOf(output), force, runOptions});
    }

    // Joins the outcome's messages, one per line, for failure output and phrase searches.
    static std::string Messages(const PackOutcome& outcome)
    {
        std::string text;
        for (const auto& m : outcome.messages) text += m + "\n";
        return text;
    }

    std::string logo_;
};

// The script a FileInstall test packs: a name with an escaped backslash, the
// same file twice (once behind an If), a destination built from a variable.
const std::string kInstallScript =
    "FileInstall, data\\\\notes.txt, %TEMP%\\\\notes.txt\n"
    "FileInstall, logo.bin, c:\\\\logo.bin\n"
    "IfNotExist, c:\\\\logo.bin, FileInstall, logo.bin, c:\\\\logo.bin, 1\n"
    "Exit, 3\n";

TEST_F(ScriptPacker, PacksTheScriptAndEachInstalledFileUnderItsParameterText)
{
    const PackOutcome outcome = Pack(kInstallScript);
    ASSERT_EQ(outcome.status, PackStatus::Built) << Messages(outcome);
    EXPECT_EQ(outcome.entryCount, 3);
    const std::string exe = PathOf("out.exe");

    // The output must begin with the runner's exact bytes, with the archive after them.
    EXPECT_EQ(ReadFile(exe).compare(0, FakeRunner().size(), FakeRunner()), 0) << "the runner comes first";
    // The script entry holds the script text byte for byte, escapes and all.
    EXPECT_EQ(ExtractFrom(exe, ">PIVRAL SCRIPT<"), kInstallScript);
    EXPECT_EQ(ExtractFrom(exe, "data\\notes.txt"), "notes\r\n");
    EXPECT_EQ(ExtractFrom(exe, "logo.bin"), logo_);

    ArchiveListing listing;
    ASSERT_EQ(ListArchive(exe, &listing), pivral::ArchiveOk);
    EXPECT_EQ(listing.headerText, "Pivral 0.1");
    ASSERT_EQ(listing.entries.size(), 3u) << "a file named twice is packed once";
    EXPECT_EQ(listing.entries[0].name, ">PIVRAL SCRIPT<");
    // secondString holds the bare file name, without the folder, for both the script and the
    // installed file.
    EXPECT_EQ(listing.entries[0].secondString, "main.pvl");
    EXPECT_EQ(listing.entries[1].name, "data\\notes.txt");
    EXPECT_EQ(listing.entries[1].secondString, "notes.txt");
    EXPECT_EQ(listing.entries[2].name, "logo.bin");
    EXPECT_TRUE(listing.entries[2].compressed());
    EXPECT_LT(listing.entries[2].storedSize, logo_.size());
    // notes.txt is 7 bytes ("notes\r\n"), too small to shrink, so it is stored as is.
    EXPECT_FALSE(listing.entries[1].compressed()) << "7 bytes do not shrink: stored";
}

// Stored after the script, in an entry that runners which do not know it
// never open; without options the program carries no such entry.
TEST_F(ScriptPacker, StoresRunOptionsInAnEntryOfTheirOwn)
{
    // The braces set unattended to true and tracePath to the trace file, as the checks below read
    // them back.
    const PackOutcome outcome = Pack("Exit, 3\n", "out.exe", false, pivral::RunOptions{true, "logs\\trace.txt"});
    ASSERT_EQ(outcome.status, PackStatus::Built) << Messages(outcome);
    const std::string exe = PathOf("out.exe");
    EXPECT_EQ(ExtractFrom(exe, ">PIVRAL SCRIPT<"), "Exit, 3\n");
    const pivral::RunOptions stored = pivral::ParseRunOptions(ExtractFrom(exe, ">PIVRAL OPTIONS<"));
    EXPECT_TRUE(stored.unattended);
    EXPECT_EQ(stored.tracePath, "logs\\trace.txt");

    // A second build without options yields only the script entry.
    ASSERT_EQ(Pack("Exit, 3\n", "plain.exe").status, PackStatus::Built);
    ArchiveListing listing;
    ASSERT_EQ(ListArchive(PathOf("plain.exe"), &listing), pivral::ArchiveOk);
    EXPECT_EQ(listing.entries.size(), 1u);

    // The options entry's name is reserved, so naming it in FileInstall is a script error.
    const PackOutcome taken = Pack("FileInstall, >PIVRAL OPTIONS<, c:\\x\n");
    EXPECT_EQ(taken.status, PackStatus::ScriptErrors);
    EXPECT_NE(Messages(taken).find("'FileInstall' cannot name '>PIVRAL OPTIONS<'"), std::string::npos)
        << Messages(taken);
}

TEST_F(ScriptPacker, SameInputsGiveByteIdenticalOutputs)
{
    ASSERT_EQ(Pack(kInstallScript, "first.exe").status, PackStatus::Built);
    ASSERT_EQ(Pack(kInstallScript, "second.exe").status, PackStatus::Built);
    const std::string first = ReadFile(folder_ / "first.exe");
    // The size floor stops two empty or runner-only outputs from passing the equality check.
    EXPECT_GT(first.size(), FakeRunner().size() + kInstallScript.size() / 2);
    EXPECT_EQ(first, ReadFile(folder_ / "second.exe"));
}

TEST_F(ScriptPacker, MissingInstalledFileIsAnErrorOnItsLineAndBuildsNothing)
{
    const PackOutcome outcome = Pack("Sleep, 1\n\nFileInstall, absent.txt, c:\\\\a.txt\n", "out.exe", true);
    EXPECT_EQ(outcome.status, PackStatus::ScriptErrors);
    const std::string expectedStart = PathOf("main.pvl") + ":2: error: cannot read";
    ASSERT_FALSE(outcome.messages.empty());
    EXPECT_EQ(outcome.messages[0].compare(0, expectedStart.size(), expectedStart), 0) << Messages(outcome);
    // Only the inputs remain: neither out.exe nor any partly written file is left behind.
    EXPECT_EQ(FilesBelow(folder_), (std::set<std::string>{"runner.exe", "main.pvl", "data/notes.txt", "logo.bin"}));
}

TEST_F(ScriptPacker, ScriptErrorsStopTheBuildUnlessForced)
{
    WriteFile(folder_ / "out.exe", "previous build");
    const PackOutcome refused = Pack("Exit\nGoto, nowhere\n");
    EXPECT_EQ(refused.status, PackStatus::ScriptErrors);
    EXPECT_NE(Messages(refused).find("main.pvl:2: error:"), std::string::npos) << Messages(refused);
    // A refused build leaves the existing output untouched.
    EXPECT_EQ(ReadFile(folder_ / "out.exe"), "previous build");

    const PackOutcome forced = Pack("Exit\nGoto, nowhere\n", "out.exe", true);
    EXPECT_EQ(forced.status, PackStatus::Built) << Messages(forced);
    EXPECT_EQ(ExtractFrom(PathOf("out.exe"), ">PIVRAL SCRIPT<"), "Exit\nGoto, nowhere\n");
}

TEST_F(ScriptPacker, RefusesAnOutputThatWouldReplaceAnInput)
{
    const std::string runnerBefore = ReadFile(folder_ / "runner.exe");
    // The output is compared with the inputs by path, so "./main.pvl" is caught as well; neither
    // input is overwritten.
    EXPECT_EQ(Pack("Exit", "runner.exe").status, PackStatus::BadRequest);
    EXPECT_EQ(Pack("Exit", "./main.pvl").status, PackStatus::BadRequest);
    EXPECT_EQ(ReadFile(folder_ / "runner.exe"), runnerBefore);
    EXPECT_EQ(ReadFile(folder_ / "main.pvl"), "Exit");
}

TEST_F(ScriptPacker, RejectsARunnerThatIsNotAnExecutable)
{
    // A shell script does not start as a Windows executable, so the runner is rejected.
    WriteFile(folder_ / "runner.exe", "#!/bin/sh\n");
    const PackOutcome outcome = Pack("Exit");
    EXPECT_EQ(outcome.status, PackStatus::Failed);
    EXPECT_NE(Messages(outcome).find("not a Windows executable"), std::string::npos);
    // A rejected runner leaves no output file.
    EXPECT_FALSE(fs::exists(folder_ / "out.exe"));
}

}  // namespace
}  // namespace pivralc
