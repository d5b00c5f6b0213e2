// The file commands on the simulated desktop's in-memory file system. Scripts
// are raw strings: a script writes each backslash of a path twice (escape).
#include <gtest/gtest.h>

#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <functional>

#include "archive/archive_writer.h"
#include "archive/script_archive.h"
#include "commands/file_paths.h"
#include "support/sim_fixture.h"

namespace pivral::test {
namespace {

// Runs the script after `prepare` has laid out the files, and checks that
// every search and text file the commands opened was closed again.
std::unique_ptr<SimSession> RunWithFiles(const std::string& script,
                                         const std::function<void(SimPlatform&)>& prepare = {},
                                         const std::vector<std::string>& answers = {})
{
    auto session = std::make_unique<SimSession>(script);
    // The files are laid out before the answers are queued and before the run, so a script sees
    // the prepared disk from its first line.
    if (prepare) prepare(session->platform);
    for (const std::string& answer : answers) session->platform.QueueAnswer(answer);
    session->Run(600000);
    // Every search handle and text file a command opened must be closed by the end of the run,
    // whether the command succeeded or failed.
    EXPECT_EQ(session->platform.files.OpenSearches(), 0u) << script;
    EXPECT_EQ(session->platform.files.OpenTextFiles(), 0u) << script;
    // The scripts here are expected to run without a runner error box; a case meant to fail must
    // do so through ERRORLEVEL instead.
    EXPECT_EQ(ErrorBox(*session), "") << script;
    return session;
}

std::string Contents(SimSession& session, const std::string& path)
{
    // A missing file reads as "<missing>", so a test can expect absence with the same string
    // comparison it uses for contents.
    return session.platform.files.Contents(path).value_or("<missing>");
}

// The names in a folder of the simulated disk, in search order.
std::vector<std::string> Names(SimSession& session, const std::string& folder)
{
    std::vector<std::string> names;
    FoundFile found;
    SimFiles& files = session.platform.files;
    // The folder is listed with a trailing \* pattern; the . and .. entries are dropped so only
    // real names remain.
    const FileSearchHandle search = files.FindFirst(folder + "\\*", found);
    for (bool more = search != kNoFileSearch; more; more = files.FindNext(search, found))
        if (found.name != "." && found.name != "..") names.push_back(found.name);
    // FindClose is called only when FindFirst gave a handle, so listing a missing folder returns
    // an empty list without an unmatched close.
    if (search != kNoFileSearch) files.FindClose(search);
    return names;
}

// --- FILEAPPEND and FILEREADLINE

TEST(FileAppend, CreatesTheFileAndWritesLineFeedsAsCrLf)
{
    // ERRORLEVEL is set to 5 first so the final 0 shows FileAppend resets it; each \n in the
    // appended text is written as CR LF, and \, is an escaped comma kept inside the text.
    auto session = RunWithFiles(R"(SetEnv, ErrorLevel, 5
FileAppend, abc, C:\\out.txt
FileAppend, def\n, C:\\out.txt
FileAppend, x\, y\n, C:\\out.txt
)");
    EXPECT_EQ(Contents(*session, "C:\\out.txt"), "abcdef\r\nx, y\r\n");
    EXPECT_EQ(Var(*session, "ErrorLevel"), "0");
}

TEST(FileAppend, FileThatCannotBeOpenedGivesErrorLevelOne)
{
    // The three targets fail for different reasons: a folder that does not exist, a path that is a
    // directory, and a read-only file; none may create a file or change the old contents.
    for (const char* target : {R"(C:\\missing\\out.txt)", R"(C:\\dir)", R"(C:\\locked.txt)"}) {
        auto session = RunWithFiles(std::string("FileAppend, abc, ") + target + "\n", [](SimPlatform& p) {
            p.files.AddDirectory("C:\\dir");
            p.files.AddFile("C:\\locked.txt", "old", /*readOnly=*/true);
        });
        EXPECT_EQ(Var(*session, "ErrorLevel"), "1") << target;
        EXPECT_FALSE(session->platform.files.Exists("C:\\missing\\out.txt"));
        EXPECT_EQ(Contents(*session, "C:\\locked.txt"), "old");
    }
}

TEST(FileReadLine, ReadsTheNumberedLineWithoutItsLineBreak)
{
    const std::string longLine(20000, 'a');
    // Line number, the value stored (or "keep" for untouched), ERRORLEVEL.
    const struct {
        const char* line;
        std::string value;
        const char* errorLevel;
    } cases[] = {
        {"1", "abc", "0"},
        {"2", "", "0"},                        // an empty line
        {"3", "lone\rcr", "0"},                // a CR without LF stays
        {"4", std::string(16382, 'a'), "0"},   // one read takes 16382 characters
        {"5", std::string(20000 - 16382, 'a'), "0"},
        {"6", "last", "0"},                    // no line break at the end
        {"7", "keep", "1"},                    // past the last line
        {"0", "keep", "1"},
        {"-2", "keep", "1"},
        {"first", "keep", "1"},
    };
    for (const auto& c : cases) {
        // The C++ text C:\\\\f.txt reaches the script as C:\\f.txt, which names the file C:\f.txt.
        auto session = RunWithFiles(std::string("SetEnv, v, keep\nFileReadLine, v, C:\\\\f.txt, ") + c.line + "\n",
                                    [&](SimPlatform& p) {
                                        p.files.AddFile("C:\\f.txt", "abc\r\n\r\nlone\rcr\r\n" + longLine +
                                                                         "\r\nlast");
                                    });
        EXPECT_EQ(Var(*session, "v"), c.value) << "line " << c.line;
        EXPECT_EQ(Var(*session, "ErrorLevel"), c.errorLevel) << "line " << c.line;
    }
}

TEST(FileReadLine, EndOfFileByteEndsTheTextAndMissingFileFails)
{
    auto session = RunWithFiles(R"(FileReadLine, a, C:\\f.txt, 1
FileReadLine, b, C:\\f.txt, 2
SetEnv, afterB, %ErrorLevel%
FileReadLine, c, C:\\nothing.txt, 1
)",
                                [](SimPlatform& p) { p.files.AddFile("C:\\f.txt", "one\r\n\x1Atwo\r\n"); });
    EXPECT_EQ(Var(*session, "a"), "one");
    EXPECT_EQ(Var(*session, "afterB"), "1");
    EXPECT_EQ(Var(*session, "b"), "");
    EXPECT_EQ(Var(*session, "ErrorLevel"), "1");
}

// --- IFEXIST and IFNOTEXIST

TEST(IfExist, PatternsMatchFilesAndDirectoriesAndLeaveErrorLevelAlone)
{
    // Patterns with * and ? match files and directories alike; a pattern ending in a backslash
    // matches nothing, and a relative pattern is resolved against the current directory C:\.
    const struct {
        const char* pattern;
        bool exists;
    } cases[] = {
        {R"(C:\\data\\*.ini)", true},   {R"(C:\\data\\SET?.INI)", true}, {R"(C:\\data\\*.xyz)", false},
        {R"(C:\\d?ta)", true},          // a directory matches too
        {R"(C:\\data\\sub)", true},     {R"(C:\\nowhere\\*.*)", false},  {R"(C:\\data\\)", false},
        {R"(data\\set1.ini)", true},    // relative to the current directory C:\.
    };
    for (const auto& c : cases) {
        // ERRORLEVEL is set to 7 beforehand, and both IfExist and IfNotExist run each time, so
        // every case checks that exactly one branch ran and that neither touched ERRORLEVEL.
        auto session = RunWithFiles(std::string("SetEnv, ErrorLevel, 7\nIfExist, ") + c.pattern +
                                        ", SetEnv, hit, yes\nIfNotExist, " + c.pattern + ", SetEnv, miss, yes\n",
                                    [](SimPlatform& p) {
                                        p.files.AddFile("C:\\data\\set1.ini", "");
                                        p.files.AddDirectory("C:\\data\\sub");
                                    });
        EXPECT_EQ(Var(*session, "hit"), c.exists ? "yes" : "") << c.pattern;
        EXPECT_EQ(Var(*session, "miss"), c.exists ? "" : "yes") << c.pattern;
        EXPECT_EQ(Var(*session, "ErrorLevel"), "7") << c.pattern;
    }
}

// --- FileDelete

void LayOutFolder(SimPlatform& p)
{
    // The directory C:\d\dir.txt is matched by *.txt like the files, so deletion tests can check
    // that it survives.
    p.files.AddFile("C:\\d\\a.txt", "a");
    p.files.AddFile("C:\\d\\b.txt", "b");
    p.files.AddFile("C:\\d\\c.log", "c");
    p.files.AddDirectory("C:\\d\\dir.txt");
}

TEST(FileDelete, DeletesMatchingFilesAndPassesDirectoriesOver)
{
    const struct {
        const char* pattern;
        const char* errorLevel;
        std::vector<const char*> left;
    } cases[] = {
        {R"(C:\\d\\*.txt)", "0", {"C:\\d\\c.log", "C:\\d\\dir.txt"}},
        {R"(C:\\d\\c.log)", "0", {"C:\\d\\a.txt", "C:\\d\\b.txt", "C:\\d\\dir.txt"}},
        {R"(C:\\d\\*.none)", "1", {"C:\\d\\a.txt", "C:\\d\\b.txt", "C:\\d\\c.log"}},
        {R"(C:\\d\\dir.*)", "1", {"C:\\d\\dir.txt"}},  // only a directory matched
    };
    // A pattern that deletes no file, whether nothing matched or only the directory did, ends with
    // ERRORLEVEL 1.
    for (const auto& c : cases) {
        auto session = RunWithFiles(std::string("FileDelete, ") + c.pattern + "\n", LayOutFolder);
        EXPECT_EQ(Var(*session, "ErrorLevel"), c.errorLevel) << c.pattern;
        for (const char* path : c.left) EXPECT_TRUE(session->platform.files.Exists(path)) << c.pattern << ": " << path;
    }
    auto all = RunWithFiles("FileDelete, C:\\\\d\\\\*.txt\n", LayOutFolder);
    EXPECT_FALSE(all->platform.files.Exists("C:\\d\\a.txt"));
    EXPECT_FALSE(all->platform.files.Exists("C:\\d\\b.txt"));
}

TEST(FileDelete, StopsAtTheFirstFileThatCannotBeDeleted)
{
    // Files are tried in search order a, b, c: a is deleted, the read-only b fails and sets
    // ERRORLEVEL 1, and c is left untried.
    auto session = RunWithFiles("FileDelete, C:\\\\d\\\\*.txt\n", [](SimPlatform& p) {
        p.files.AddFile("C:\\d\\a.txt", "a");
        p.files.AddFile("C:\\d\\b.txt", "b", /*readOnly=*/true);
        p.files.AddFile("C:\\d\\c.txt", "c");
    });
    EXPECT_EQ(Var(*session, "ErrorLevel"), "1");
    EXPECT_FALSE(session->platform.files.Exists("C:\\d\\a.txt"));  // done before the failure
    EXPECT_TRUE(session->platform.files.Exists("C:\\d\\b.txt"));
    EXPECT_TRUE(session->platform.files.Exists("C:\\d\\c.txt"));   // not tried after it
}

// --- FileCopy and its target names

TEST(CopyTargets, NamesFollowTheDestinationPattern)
{
    // In these cases a star in the destination's name part takes the source's base name and a star
    // after the dot takes its extension: *.bak gives report.bak, old_* gives old_report.txt, x*.o*
    // gives xreport.otxt, and in *_v*2.* the second star adds nothing, giving report_v2.txt.
    const struct {
        const char* destination;
        const char* target;
    } cases[] = {
        {"D:\\bak\\*.*", "D:\\bak\\report.txt"}, {"D:\\bak\\*.bak", "D:\\bak\\report.bak"},
        {"D:\\bak\\*", "D:\\bak\\report.txt"},   {"D:\\bak\\old_*", "D:\\bak\\old_report.txt"},
        {"D:\\bak\\copy.txt", "D:\\bak\\copy.txt"}, {"D:\\bak\\*_v*2.*", "D:\\bak\\report_v2.txt"},
        {"D:/bak/x*.o*", "D:/bak/xreport.otxt"},
    };
    for (const auto& c : cases) EXPECT_EQ(BuildCopyTarget("report.txt", c.destination).value_or("<none>"), c.target);
    // A source without an extension gets no trailing dot from *.*, and a destination ending in a
    // backslash is completed to *.*.
    EXPECT_EQ(BuildCopyTarget("Makefile", "D:\\bak\\*.*").value_or("<none>"), "D:\\bak\\Makefile");
    EXPECT_EQ(CompleteCopyPattern("D:\\bak\\").value_or("<none>"), "D:\\bak\\*.*");
}

TEST(CopyTargets, PathsBeyondTheLimitAreRefusedNotCut)
{
    // The directory prefix is 254 characters, so r.txt makes 259 and is accepted while report.txt
    // makes 264 and is refused; the 20-character name makes 274 and is refused too.
    const std::string longDirectory = "C:\\" + std::string(250, 'd') + "\\";
    EXPECT_FALSE(BuildCopyTarget("report.txt", longDirectory + "*.*"));
    EXPECT_TRUE(BuildCopyTarget("r.txt", longDirectory + "*.*"));  // 259 characters
    EXPECT_FALSE(CompleteCopyPattern(longDirectory + std::string(20, 'n')));
    // A part longer than 255 characters cannot be split.
    EXPECT_FALSE(SplitPath("C:\\" + std::string(256, 'd') + "\\a"));
}

void LayOutCopy(SimPlatform& p)
{
    p.files.AddFile("C:\\src\\report.txt", "new report");
    p.files.AddFile("C:\\src\\notes.txt", "new notes");
    p.files.AddFile("C:\\src\\image.png", "png");
    p.files.AddDirectory("C:\\src\\folder.txt");
    p.files.AddFile("C:\\bak\\notes.txt", "old notes");
}

TEST(FileCopy, CopiesMatchesAndKeepsExistingTargetsWithoutTheFlag)
{
    const struct {
        const char* line;
        const char* errorLevel;
        std::vector<std::pair<const char*, const char*>> files;  // path, contents after
    } cases[] = {
        {R"(FileCopy, C:\\src\\*.txt, C:\\bak\\)", "0",
         {{"C:\\bak\\report.txt", "new report"}, {"C:\\bak\\notes.txt", "old notes"},
          {"C:\\bak\\image.png", "<missing>"}, {"C:\\bak\\folder.txt", "<missing>"}}},
        {R"(FileCopy, C:\\src\\*.txt, C:\\bak\\, 1)", "0",
         {{"C:\\bak\\report.txt", "new report"}, {"C:\\bak\\notes.txt", "new notes"}}},
        {R"(FileCopy, C:\\src\\*.txt, C:\\bak\\*.old)", "0",
         {{"C:\\bak\\report.old", "new report"}, {"C:\\bak\\notes.old", "new notes"}}},
        {R"(FileCopy, C:\\src\\, C:\\bak\\)", "0", {{"C:\\bak\\image.png", "png"}}},
        {R"(FileCopy, C:\\src\\*.none, C:\\bak\\)", "0", {}},
        // No star: every file has the one target; an existing directory
        // there is passed over without the flag and fails with it.
        {R"(FileCopy, C:\\src\\*.txt, C:\\bak)", "0", {{"C:\\bak\\notes.txt", "old notes"}}},
        {R"(FileCopy, C:\\src\\*.txt, C:\\bak, 1)", "1", {}},
        {R"(FileCopy, C:\\src\\*.txt, C:\\nowhere\\)", "1", {}},
    };
    // The copy must leave every listed target as given and never change the source file itself.
    for (const auto& c : cases) {
        auto session = RunWithFiles(std::string(c.line) + "\n", LayOutCopy);
        EXPECT_EQ(Var(*session, "ErrorLevel"), c.errorLevel) << c.line;
        for (const auto& [path, contents] : c.files) EXPECT_EQ(Contents(*session, path), contents) << c.line;
        EXPECT_EQ(Contents(*session, "C:\\src\\report.txt"), "new report") << c.line;
    }
}

TEST(FileCopy, ReplacingOnAFullDiskKeepsTheOldTargetAndLeavesNothingBehind)
{
    // Both lines replace an existing target with the 10 characters of "new report" on a disk with
    // 5 free: the copy fails, the old target keeps its contents, and the folder listing shows no
    // leftover file beside the two originals.
    for (const char* line : {R"(FileCopy, C:\\src\\report.txt, C:\\bak\\, 1)",
                             R"(FileCopy, C:\\src\\report.txt, C:\\bak\\notes.txt, 1)"}) {
        auto session = RunWithFiles(std::string(line) + "\n", [](SimPlatform& p) {
            LayOutCopy(p);
            p.files.AddFile("C:\\bak\\report.txt", "old report");
            p.files.fileSpace = 5;  // less than "new report"
        });
        EXPECT_EQ(Var(*session, "ErrorLevel"), "1") << line;
        EXPECT_EQ(Contents(*session, "C:\\bak\\report.txt"), "old report") << line;
        EXPECT_EQ(Contents(*session, "C:\\bak\\notes.txt"), "old notes") << line;
        EXPECT_EQ(Names(*session, "C:\\bak"), (std::vector<std::string>{"notes.txt", "report.txt"})) << line;
    }
}

// --- FileCreateDir and FileRemoveDir

TEST(FileCreateDir, CreatesEachMissingStep)
{
    const struct {
        const char* path;
        const char* errorLevel;
        const char* made;  // a directory that must exist after, or ""
    } cases[] = {
        {R"(C:\\x\\y\\z)", "0", "C:\\x\\y\\z"},
        {R"(C:\\x)", "0", "C:\\x"},                     // already there
        {R"(C:\\x\\new\\)", "0", "C:\\x\\new"},         // a trailing backslash
        {R"(rel\\a)", "0", "C:\\rel\\a"},               // below the current directory
        {R"(.\\dot)", "0", "C:\\dot"},
        {R"(C:)", "0", ""},                             // a bare drive passes
        {R"(C:\\x\\file\\z)", "1", ""},                 // a step is a file
        {R"(C:\\x\\bad|name)", "1", ""},
    };
    for (const auto& c : cases) {
        auto session = RunWithFiles(std::string("FileCreateDir, ") + c.path + "\n", [](SimPlatform& p) {
            p.files.AddDirectory("C:\\x");
            p.files.AddFile("C:\\x\\file", "");
        });
        EXPECT_EQ(Var(*session, "ErrorLevel"), c.errorLevel) << c.path;
        // Failing cases and the bare drive leave made empty, so only the existence of a directory
        // that should have been made is checked.
        if (*c.made) {
            EXPECT_TRUE(session->platform.files.IsDirectory(c.made)) << c.path;
        }
    }
}

TEST(FileRemoveDir, RemovesOnlyAnEmptyDirectory)
{
    // Each result is copied to a variable before the next command changes ERRORLEVEL: the empty
    // directory gives 0, a directory holding a file gives 1 and stays, and a missing one gives 1.
    auto session = RunWithFiles(R"(FileRemoveDir, C:\\empty
SetEnv, empty, %ErrorLevel%
FileRemoveDir, C:\\full
SetEnv, full, %ErrorLevel%
FileRemoveDir, C:\\missing
)",
                                [](SimPlatform& p) {
                                    p.files.AddDirectory("C:\\empty");
                                    p.files.AddFile("C:\\full\\f", "");
                                });
    EXPECT_EQ(Var(*session, "empty"), "0");
    EXPECT_EQ(Var(*session, "full"), "1");
    EXPECT_EQ(Var(*session, "ErrorLevel"), "1");
    EXPECT_FALSE(session->platform.files.Exists("C:\\empty"));
    EXPECT_TRUE(session->platform.files.Exists("C:\\full\\f"));
}

// --- FileInstall from a real packed archive

class FileInstallTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // mkdtemp fills in the XXXXXX of the pattern in place, so the string holds the new
        // folder's name once the call returns.
        std::string pattern = (std::filesystem::temp_directory_path() / "pivral-install-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        folder_ = pattern;
        runner_ = (folder_ / "runner.exe").string();
        std::ofstream(runner_, std::ios::binary) << "MZ runner stand-in";
        // Begin, each AddEntry and Finish run in that order and must all succeed; the script entry
        // is stored as it is and data.bin is compressed, so FileInstall exercises unpacking.
        ArchiveWriter writer;
        ASSERT_EQ(writer.Begin(runner_.c_str(), "Pivral test"), ArchiveOk);
        const std::string script = "Exit\n";
        ASSERT_EQ(writer.AddEntry(">PIVRAL SCRIPT<", "s.pvl", reinterpret_cast<const std::uint8_t*>(script.data()),
                                  static_cast<std::uint32_t>(script.size()), EntryPacking::Stored),
                  ArchiveOk);
        ASSERT_EQ(writer.AddEntry("data.bin", "data.bin", reinterpret_cast<const std::uint8_t*>(kData.data()),
                                  static_cast<std::uint32_t>(kData.size()), EntryPacking::Compressed),
                  ArchiveOk);
        ASSERT_EQ(writer.Finish(), ArchiveOk);
    }
    void TearDown() override
    {
        // Removal errors are ignored so a failed cleanup cannot fail the test.
        std::error_code ignored;
        std::filesystem::remove_all(folder_, ignored);
    }

    std::unique_ptr<SimSession> Install(const std::string& script, bool destinationExists = false)
    {
        // Pointing modulePath at the runner written in SetUp makes FileInstall read the archive
        // from that file; C:\out always exists, and an old data.bin is placed there only when
        // asked.
        return RunWithFiles(script, [&](SimPlatform& p) {
            p.files.modulePath = runner_;
            if (destinationExists) p.files.AddFile("C:\\out\\data.bin", "old");
            p.files.AddDirectory("C:\\out");
        });
    }

    // The generator's state after the reader opened the archive and, when
    // extract is set, extracted data.bin: what RANDOM must continue from.
    std::uint32_t StateAfterReading(bool extract)
    {
        // A separate reader with a fresh generator repeats the archive reading a run does, so the
        // generator's state afterwards is the one RANDOM should continue from.
        PseudoRandom random;
        ScriptArchive archive(random);
        EXPECT_EQ(archive.Open(runner_.c_str()), ArchiveOk);
        ExtractedContent content;
        if (extract) {
            EXPECT_EQ(archive.ExtractToMemory("data.bin", &content), ArchiveOk);
        }
        archive.Close();
        return random.State();
    }

    // The length constructor keeps the embedded NUL: the first part is 24 characters, NUL and CR
    // LF included, followed by 3000 letters, 3024 in all.
    const std::string kData = std::string("binary\0data\r\nwith CR LF\n", 24) + std::string(3000, 'z');
    std::filesystem::path folder_;
    std::string runner_;
};

TEST_F(FileInstallTest, ExtractsTheEntryByteForByte)
{
    // The installed file must match byte for byte, with its NUL and CR LF left unchanged.
    auto session = Install(R"(FileInstall, data.bin, C:\\out\\data.bin)" "\n");
    EXPECT_EQ(Var(*session, "ErrorLevel"), "0");
    EXPECT_EQ(Contents(*session, "C:\\out\\data.bin"), kData);
}

TEST_F(FileInstallTest, ExistingDestinationIsReplacedOnlyWithTheFlag)
{
    // Only the flag text 1 replaces an existing file; no flag, 0 and yes all leave "old" in place
    // and give ERRORLEVEL 1.
    const struct {
        const char* flag;
        const char* errorLevel;
        bool replaced;
    } cases[] = {{"", "1", false}, {", 0", "1", false}, {", yes", "1", false}, {", 1", "0", true}};
    for (const auto& c : cases) {
        auto session = Install(std::string(R"(FileInstall, data.bin, C:\\out\\data.bin)") + c.flag + "\n", true);
        EXPECT_EQ(Var(*session, "ErrorLevel"), c.errorLevel) << c.flag;
        EXPECT_EQ(Contents(*session, "C:\\out\\data.bin"), c.replaced ? kData : "old") << c.flag;
    }
}

TEST_F(FileInstallTest, ReplacingOnAFullDiskKeepsTheOldFileAndLeavesNothingBehind)
{
    auto session = RunWithFiles("FileInstall, data.bin, C:\\\\out\\\\data.bin, 1\n", [&](SimPlatform& p) {
        p.files.modulePath = runner_;
        p.files.AddFile("C:\\out\\data.bin", "old");
        // Free space one byte short of the 3024 bytes of data makes the replacement fail after it
        // has begun, so the old file must survive and no partial file may stay beside it.
        p.files.fileSpace = kData.size() - 1;
    });
    EXPECT_EQ(Var(*session, "ErrorLevel"), "1");
    EXPECT_EQ(Contents(*session, "C:\\out\\data.bin"), "old");
    EXPECT_EQ(Names(*session, "C:\\out"), std::vector<std::string>{"data.bin"});
}

TEST_F(FileInstallTest, ReplacingLeavesOnlyTheNewFile)
{
    auto session = Install("FileInstall, data.bin, C:\\\\out\\\\data.bin, 1\n", true);
    EXPECT_EQ(Var(*session, "ErrorLevel"), "0");
    EXPECT_EQ(Names(*session, "C:\\out"), std::vector<std::string>{"data.bin"});
}

TEST_F(FileInstallTest, FailuresGiveErrorLevelOneAndWriteNothing)
{
    // Entry names are matched with their letter case, so DATA.BIN finds nothing; an unknown entry
    // and a missing destination folder also fail without writing.
    for (const char* line : {
             R"(FileInstall, DATA.BIN, C:\\out\\data.bin)",     // entry names keep their letter case
             R"(FileInstall, other.bin, C:\\out\\data.bin)",
             R"(FileInstall, data.bin, C:\\missing\\data.bin)",  // the folder does not exist
         }) {
        auto session = Install(std::string(line) + "\n");
        EXPECT_EQ(Var(*session, "ErrorLevel"), "1") << line;
        EXPECT_FALSE(session->platform.files.Exists("C:\\out\\data.bin")) << line;
    }
    // A runner without an archive, and one whose path is unknown.
    for (const std::string& self : {(folder_ / "plain.exe").string(), std::string()}) {
        // plain.exe is written on each pass but only the first pass points modulePath at it; the
        // second pass leaves modulePath empty.
        std::ofstream((folder_ / "plain.exe").string()) << "MZ no archive here";
        auto session = RunWithFiles("FileInstall, data.bin, C:\\\\data.bin\n",
                                    [&](SimPlatform& p) { p.files.modulePath = self; });
        EXPECT_EQ(Var(*session, "ErrorLevel"), "1") << self;
        EXPECT_FALSE(session->platform.files.Exists("C:\\data.bin"));
    }
}

TEST_F(FileInstallTest, RandomContinuesFromTheStateTheReaderLeaves)
{
    const struct {
        bool destinationExists;
        bool extracted;
    } cases[] = {{false, true}, {true, false}};  // an existing file is not extracted again
    // Each case rebuilds the expected generator from the state a reader leaves: with no existing
    // file data.bin is extracted, with an existing one it is not, and the two RANDOM results must
    // match the next two draws.
    for (const auto& c : cases) {
        PseudoRandom expected;
        expected.Seed(StateAfterReading(c.extracted));
        auto session = Install("FileInstall, data.bin, C:\\\\out\\\\data.bin\nRANDOM, r, 0, 32767\n"
                               "RANDOM, s, 0, 32767\n",
                               c.destinationExists);
        EXPECT_EQ(Var(*session, "r"), std::to_string(expected.Next()));
        EXPECT_EQ(Var(*session, "s"), std::to_string(expected.Next()));
    }
}

// --- FileSelectFile

TEST(FileSelectFile, StoresTheChosenPathOrKeepsTheVariableWhenCancelled)
{
    // The first dialog, with option 1 and a start folder, is answered with a path, and the second
    // with an empty answer, which counts as cancelled: pick keeps the earlier path and ERRORLEVEL
    // becomes 1.
    auto session = RunWithFiles(R"(SetEnv, pick, before
FileSelectFile, pick, 1, C:\\docs
SetEnv, first, %pick%/%ErrorLevel%
FileSelectFile, pick, 0
)",
                                [](SimPlatform& p) { p.files.AddFile("C:\\docs\\a.txt", ""); },
                                {"C:\\docs\\a.txt", ""});
    EXPECT_EQ(Var(*session, "first"), "C:\\docs\\a.txt/0");
    EXPECT_EQ(Var(*session, "pick"), "C:\\docs\\a.txt");
    EXPECT_EQ(Var(*session, "ErrorLevel"), "1");
    const auto& dialogs = session->platform.files.dialogs;
    ASSERT_EQ(dialogs.size(), 2u);
    // Option 1 adds 0x1800 to the 0x4 that option 0 gives; an omitted folder leaves the start
    // directory empty, and the dialog has a fixed title and the main window as owner.
    EXPECT_EQ(dialogs[0].flags, 0x1804u);
    EXPECT_EQ(dialogs[1].flags, 0x4u);
    EXPECT_EQ(dialogs[0].initialDirectory, "C:\\docs");
    EXPECT_EQ(dialogs[1].initialDirectory, "");
    EXPECT_EQ(dialogs[0].title, "Select File");
    EXPECT_EQ(dialogs[0].owner, session->platform.MainWindow());
}

// --- Long paths: refused whole, never cut or overrun

TEST(LongPaths, PathsBeyondTheLimitFailWithErrorLevelOne)
{
    const std::string tooLong = "C:\\\\" + std::string(300, 'p');
    for (const std::string& line : {"FileAppend, x, " + tooLong, "FileReadLine, v, " + tooLong + ", 1",
                                    "FileDelete, " + tooLong, "FileCreateDir, " + tooLong,
                                    "FileRemoveDir, " + tooLong, "FileCopy, C:\\\\f.txt, " + tooLong,
                                    "FileCopy, " + tooLong + ", C:\\\\bak\\\\",
                                    "FileInstall, data.bin, " + tooLong + ", 1"}) {
        // ERRORLEVEL starts at 0 so each command is seen setting it to 1 for the long path,
        // whichever argument it appears in.
        auto session = RunWithFiles("SetEnv, ErrorLevel, 0\n" + line + "\n",
                                    [](SimPlatform& p) { p.files.AddFile("C:\\f.txt", "f"); });
        EXPECT_EQ(Var(*session, "ErrorLevel"), "1") << line.substr(0, 20);
    }
    // A path that is too long counts as not existing: IfNotExist runs its command and IfExist does
    // not.
    auto ifs = RunWithFiles("IfExist, " + tooLong + ", SetEnv, hit, 1\nIfNotExist, " + tooLong + ", SetEnv, miss, 1\n");
    EXPECT_EQ(Var(*ifs, "hit"), "");
    EXPECT_EQ(Var(*ifs, "miss"), "1");
}

TEST(LongPaths, LongestPathTheSystemTakesStillWorks)
{
    const std::string name(256, 'n');  // C:\ + 256 characters: 259
    // A 259-character path, the longest accepted, must be written and read back, so ERRORLEVEL
    // ends at 0 and v holds the single x.
    auto session = RunWithFiles("FileAppend, x, C:\\\\" + name + "\nFileReadLine, v, C:\\\\" + name + ", 1\n");
    EXPECT_EQ(Var(*session, "ErrorLevel"), "0");
    EXPECT_EQ(Var(*session, "v"), "x");
}

}  // namespace
}  // namespace pivral::test
