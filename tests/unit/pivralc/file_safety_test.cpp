// How pivralc treats the files around it: it never replaces its own input,
// never writes through a file or link someone planted, reads only regular
// files, and ends cleanly when memory runs out.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <thread>

#include "file_io.h"
#include "output_file.h"
#include "pivralc_test_support.h"

namespace pivralc {
namespace {

using namespace pivralc::test;

// A short name for the not-found value of std::string::find, used in the checks below.
constexpr auto npos = std::string::npos;

// Every test starts with the fake runner and victim.txt holding "precious". A link or a wrongly
// opened file could reach victim.txt, so the checks below look for any change to it.
class FileSafety : public TempFolderTest {
protected:
    void SetUp() override
    {
        TempFolderTest::SetUp();
        WriteFile(folder_ / "runner.exe", FakeRunner());
        WriteFile(folder_ / "victim.txt", "precious");
    }

    // Builds main.pvl with an explicit -o and runner; the default output is out.exe in the folder.
    RunResult Build(const std::string& script, const std::string& output = "out.exe")
    {
        WriteFile(folder_ / "main.pvl", script);
        return RunCli({PathOf("main.pvl"), "-o", PathOf(output), "--runner", PathOf("runner.exe")});
    }

    // Checks both the contents and the owner-execute bit, so neither a write nor a permission
    // change made for an executable output reached the victim.
    void ExpectVictimUntouched()
    {
        EXPECT_EQ(ReadFile(folder_ / "victim.txt"), "precious");
        EXPECT_EQ(fs::status(folder_ / "victim.txt").permissions() & fs::perms::owner_exec, fs::perms::none);
    }
};

// The same file is reached three ways: a plain path, a path through ".", and a hard link. Each
// must exit 2 and leave both names' bytes unchanged. The last extract, to a different file,
// succeeds, so the refusal depends on file identity and not on the command.
TEST_F(FileSafety, ExtractRefusesAnOutputThatIsItsInput)
{
    ASSERT_EQ(Build("Exit, 3\n", "prog.exe").exitCode, 0);
    fs::create_hard_link(folder_ / "prog.exe", folder_ / "linked.exe");
    const std::string before = ReadFile(folder_ / "prog.exe");
    const std::string sameFile[] = {PathOf("prog.exe"), (folder_ / "." / "prog.exe").string(), PathOf("linked.exe")};
    for (const std::string& output : sameFile) {
        const RunResult result = RunCli({"--extract", PathOf("prog.exe"), ">PIVRAL SCRIPT<", "-o", output});
        EXPECT_EQ(result.exitCode, 2) << output;
        EXPECT_NE(result.err.find("would replace the input"), npos) << result.err;
    }
    EXPECT_EQ(ReadFile(folder_ / "prog.exe"), before);
    EXPECT_EQ(ReadFile(folder_ / "linked.exe"), before);

    EXPECT_EQ(RunCli({"--extract", PathOf("prog.exe"), ">PIVRAL SCRIPT<", "-o", PathOf("script.txt")}).exitCode, 0);
    EXPECT_EQ(ReadFile(folder_ / "script.txt"), "Exit, 3\n");
}

TEST_F(FileSafety, BuildDoesNotWriteThroughALinkAtTheOldTemporaryName)
{
    // The temporary file used to be OUT.pivralc-PID.tmp, opened wherever it pointed.
    const fs::path planted = PathOf("out.exe.pivralc-" + std::to_string(getpid()) + ".tmp");
    // The build must still succeed, with the link left as it was and out.exe beginning with "MZ".
    fs::create_symlink(folder_ / "victim.txt", planted);
    const RunResult result = Build("Exit\n");
    ASSERT_EQ(result.exitCode, 0) << result.err;
    ExpectVictimUntouched();
    EXPECT_TRUE(fs::is_symlink(planted));
    EXPECT_EQ(ReadFile(folder_ / "out.exe").compare(0, 2, "MZ"), 0);
}

TEST_F(FileSafety, TemporaryFileIsNewUnguessableAndWrittenOnlyThroughItsHandle)
{
    std::string error;
    fs::create_symlink(folder_ / "victim.txt", folder_ / "planted");
    // CreateNewFile returns kNoNewFile both for a symbolic link at the name and for a file that
    // already exists.
    EXPECT_EQ(CreateNewFile(PathOf("planted"), &error), kNoNewFile) << "a link at the name is not followed";
    WriteFile(folder_ / "taken", "");
    EXPECT_EQ(CreateNewFile(PathOf("taken"), &error), kNoNewFile);

    PendingOutput first(PathOf("t.out"));
    PendingOutput second(PathOf("t.out"));
    ASSERT_TRUE(first.Create(&error)) << error;
    ASSERT_TRUE(second.Create(&error)) << error;
    // Two pending outputs for the same target get different temporary names.
    EXPECT_NE(first.temporaryPath(), second.temporaryPath());

    // Someone swaps the temporary file for a link before anything is written.
    fs::remove(first.temporaryPath());
    fs::create_symlink(folder_ / "victim.txt", first.temporaryPath());
    // The write succeeds while victim.txt stays unchanged, so writePath does not lead to the link
    // now sitting at temporaryPath. Commit then sees the swap, fails, and creates no t.out.
    ASSERT_TRUE(WriteWholeFile(first.writePath(), "payload", &error)) << error;
    EXPECT_FALSE(first.Commit(&error));
    EXPECT_NE(error.find("something else in its place"), npos) << error;
    ExpectVictimUntouched();
    EXPECT_FALSE(fs::exists(folder_ / "t.out"));

    // The second output, left untouched, commits normally.
    ASSERT_TRUE(WriteWholeFile(second.writePath(), "second", &error)) << error;
    ASSERT_TRUE(second.Commit(&error)) << error;
    EXPECT_EQ(ReadFile(folder_ / "t.out"), "second");
}

// Opens and at once closes the writing end of a FIFO whenever a reader waits
// on it, so that code which wrongly reads the FIFO sees an empty file and the
// test fails instead of hanging.
class FifoReleaser {
public:
    // thread_ is declared after path_ and stop_, so both are initialized before Loop starts
    // running.
    explicit FifoReleaser(std::string path) : path_(std::move(path)), thread_([this] { Loop(); }) {}
    // Loop sees stop_ within one 2 ms sleep, so the join returns promptly.
    ~FifoReleaser()
    {
        stop_ = true;
        thread_.join();
    }

private:
    void Loop()
    {
        while (!stop_) {
            // Per POSIX, a non-blocking open for writing on a FIFO fails while no reader has it
            // open. Opening and then closing at once gives a waiting reader end-of-file.
            const int fd = open(path_.c_str(), O_WRONLY | O_NONBLOCK);  // fails while no reader waits
            if (fd >= 0) close(fd);
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
    }

    std::string path_;
    std::atomic<bool> stop_{false};
    std::thread thread_;
};

// Three kinds of input that are not regular files are tried: a FIFO, a link to the endless
// /dev/zero, and a folder. A build exits 1 with a main.pvl:1 error and writes no out.exe, while
// --check on the same path exits 3.
TEST_F(FileSafety, OnlyRegularFilesAreReadAsScriptsOrInstalledFiles)
{
    ASSERT_EQ(mkfifo(PathOf("pipe").c_str(), 0600), 0);
    FifoReleaser releaser(PathOf("pipe"));
    fs::create_symlink("/dev/zero", folder_ / "zero");
    fs::create_directory(folder_ / "folder");
    const struct {
        const char* name;
        const char* reason;
    } specials[] = {{"pipe", "not a regular file"}, {"zero", "not a regular file"}, {"folder", "a folder"}};
    for (const auto& special : specials) {
        const RunResult built = Build(std::string("FileInstall, ") + special.name + ", x\n");
        EXPECT_EQ(built.exitCode, 1) << special.name << ": " << built.err;
        EXPECT_NE(built.err.find("main.pvl:1: error: cannot read"), npos) << built.err;
        EXPECT_NE(built.err.find(special.reason), npos) << built.err;
        EXPECT_FALSE(fs::exists(folder_ / "out.exe"));

        const RunResult checked = RunCli({"--check", PathOf(special.name)});
        EXPECT_EQ(checked.exitCode, 3) << special.name;
        EXPECT_NE(checked.err.find(special.reason), npos) << checked.err;
    }
}

// 0x100000000 bytes is exactly 4 GiB, one more than the largest 32-bit size. The build exits 3,
// the old out.exe keeps its contents, and no temporary file is left.
TEST_F(FileSafety, FileOver4GBIsRefusedBeforeItIsReadAndLeavesNoTemporaryFile)
{
    WriteFile(folder_ / "out.exe", "previous build");
    WriteFile(folder_ / "huge.bin", "");
    fs::resize_file(folder_ / "huge.bin", 0x100000000ull);  // sparse: takes no disk space
    const RunResult result = Build("FileInstall, huge.bin, x\n");
    EXPECT_EQ(result.exitCode, 3);
    EXPECT_NE(result.err.find("larger than 4 GB"), npos) << result.err;
    EXPECT_EQ(ReadFile(folder_ / "out.exe"), "previous build");
    EXPECT_EQ(FilesBelow(folder_),
              (std::set<std::string>{"runner.exe", "victim.txt", "main.pvl", "huge.bin", "out.exe"}));
}

#if defined(__SANITIZE_ADDRESS__)
// GCC defines __SANITIZE_ADDRESS__, while Clang reports the sanitizer through __has_feature.
#define PIVRALC_UNDER_ASAN 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define PIVRALC_UNDER_ASAN 1
#endif
#endif

#ifndef PIVRALC_UNDER_ASAN
// The first field of /proc/self/statm is the total program size in pages; multiplying by the page
// size gives bytes.
std::uint64_t AddressSpaceInUse()
{
    std::ifstream statm("/proc/self/statm");
    std::uint64_t pages = 0;
    statm >> pages;
    return pages * static_cast<std::uint64_t>(sysconf(_SC_PAGESIZE));
}
#endif

// A fork keeps the address-space limit on the child only. The child runs pivralc in-process with
// stderr sent to a file, then leaves through _exit so that no test-framework teardown runs in it.
TEST_F(FileSafety, OutOfMemoryIsAClearErrorThatLeavesNothingBehind)
{
#ifdef PIVRALC_UNDER_ASAN
    GTEST_SKIP() << "the address sanitizer reserves more address space than the limit this test sets";
#else
    WriteFile(folder_ / "big.bin", "");
    fs::resize_file(folder_ / "big.bin", 1ull << 30);  // sparse
    WriteFile(folder_ / "main.pvl", "FileInstall, big.bin, x\n");
    const std::string errPath = PathOf("err.txt");
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // 1 GB cannot fit into what is left under this limit.
        const rlimit limit{AddressSpaceInUse() + (256u << 20), RLIM_INFINITY};
        setrlimit(RLIMIT_AS, &limit);
        std::FILE* err = std::fopen(errPath.c_str(), "w");
        const int code = RunPivralc({PathOf("main.pvl"), "-o", PathOf("out.exe"), "--runner", PathOf("runner.exe")},
                                    stdout, err);
        std::fclose(err);
        _exit(code);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status)) << "ended by signal " << WTERMSIG(status);
    // The expected result is exit code 3, an "out of memory" message, and neither out.exe nor a
    // temporary file.
    EXPECT_EQ(WEXITSTATUS(status), 3);
    EXPECT_NE(ReadFile(errPath).find("pivralc: error: out of memory"), npos) << ReadFile(errPath);
    EXPECT_EQ(FilesBelow(folder_),
              (std::set<std::string>{"runner.exe", "victim.txt", "main.pvl", "big.bin", "err.txt"}));
#endif
}

TEST_F(FileSafety, JunkScriptKeepsTheFirstFindingsAndCountsTheRest)
{
    std::string junk;
    for (int i = 0; i < 3000; ++i) junk += "Bogus" + std::to_string(i) + "\n";
    WriteFile(folder_ / "junk.pvl", junk);
    const RunResult result = RunCli({"--check", PathOf("junk.pvl")});
    EXPECT_EQ(result.exitCode, 1);
    EXPECT_EQ(std::count(result.err.begin(), result.err.end(), '\n'), 501);
    EXPECT_NE(result.err.find("junk.pvl:500: error: unknown command 'Bogus499'"), npos);
    EXPECT_EQ(result.err.find("Bogus500'"), npos);
    EXPECT_NE(result.err.find("pivralc: 2500 more findings (2500 errors) not shown\n"), npos)
        << result.err.substr(result.err.size() - 200);
}

}  // namespace
}  // namespace pivralc
