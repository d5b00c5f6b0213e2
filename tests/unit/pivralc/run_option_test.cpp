// pivralc --run: the command line, and the run itself on Linux, with a
// stand-in for wine on PATH so the test sees exactly what wine would be given.
#include <cstdlib>

#include "command_line.h"
#include "pivralc_app.h"
#include "pivralc_test_support.h"

namespace pivralc {
namespace {

using namespace test;

// Sets an environment variable for one test and puts the old value back.
class ScopedEnvironment {
public:
    ScopedEnvironment(const char* name, const std::string& value) : name_(name)
    {
        const char* old = std::getenv(name);
        hadOld_ = old != nullptr;
        if (hadOld_) old_ = old;
        setenv(name, value.c_str(), 1);
    }
    ~ScopedEnvironment()
    {
        if (hadOld_) setenv(name_, old_.c_str(), 1);
        else unsetenv(name_);
    }

private:
    const char* name_;
    std::string old_;
    bool hadOld_ = false;
};

TEST(RunOption, EverythingAfterTheScriptIsTheScriptsArguments)
{
    const ParsedCommandLine parsed = ParseCommandLine({"--run", "--force", "s.pvl", "-o", "--check", "a b"});
    ASSERT_TRUE(parsed.ok) << parsed.error;
    EXPECT_EQ(parsed.options.mode, Mode::Run);
    EXPECT_TRUE(parsed.options.force);
    EXPECT_EQ(parsed.options.input, "s.pvl");
    EXPECT_EQ(parsed.options.runArguments, (std::vector<std::string>{"-o", "--check", "a b"}));

    for (const std::vector<std::string>& mistake : std::vector<std::vector<std::string>>{
             {"--run"}, {"--run", "-o", "x.exe", "s.pvl"}, {"--check", "--run", "s.pvl"}}) {
        EXPECT_FALSE(ParseCommandLine(mistake).ok) << mistake.size() << " words";
    }
}

class RunScript : public TempFolderTest {
protected:
    void SetUp() override
    {
        TempFolderTest::SetUp();
        WriteFile(folder_ / "runner.exe", FakeRunner());
        WriteFile(folder_ / "s.pvl", "Exit, 4");
        fs::create_directories(folder_ / "bin");
        fs::create_directories(folder_ / "tmp");
    }
    // PATH holds bin/ first, then the system's folders unless alone.
    RunResult Run(const std::vector<std::string>& scriptArguments, bool binAlone = false)
    {
        ScopedEnvironment path("PATH", PathOf("bin") + (binAlone ? "" : ":/usr/bin:/bin"));
        ScopedEnvironment temp("TMPDIR", PathOf("tmp"));
        std::vector<std::string> arguments = {"--run", "--runner", PathOf("runner.exe"), PathOf("s.pvl")};
        arguments.insert(arguments.end(), scriptArguments.begin(), scriptArguments.end());
        return RunCli(arguments);
    }
};

TEST_F(RunScript, RunsTheBuiltProgramUnderWineAndReturnsItsExitCode)
{
    // The stand-in checks the program is a built one (the runner copy with its
    // archive), records its arguments and exits as a script would.
    WriteFile(folder_ / "bin" / "wine",
              "#!/bin/sh\n"
              "program=$1; shift\n"
              "grep -q 'runner end' \"$program\" || exit 90\n"
              "printf '%s\\n' \"$program\" \"$@\" > " + PathOf("seen") + "\n"
              "exit 42\n");
    fs::permissions(folder_ / "bin" / "wine", fs::perms::owner_all);

    const RunResult result = Run({"first", "two words"});
    EXPECT_EQ(result.exitCode, 42) << result.err;
    const std::string seen = ReadFile(folder_ / "seen");
    EXPECT_EQ(seen.substr(seen.find('\n') + 1), "first\ntwo words\n");
    EXPECT_EQ(seen.rfind(PathOf("tmp") + "/pivral-run-", 0), 0u) << seen;
    EXPECT_TRUE(FilesBelow(folder_ / "tmp").empty()) << "the temporary program is removed";
}

TEST_F(RunScript, WithoutWineSaysSoAndLeavesNothingBehind)
{
    const RunResult result = Run({}, true);
    EXPECT_EQ(result.exitCode, 3);
    EXPECT_NE(result.err.find("'wine' is not on PATH"), std::string::npos) << result.err;
    EXPECT_TRUE(FilesBelow(folder_ / "tmp").empty());
}

TEST_F(RunScript, ScriptErrorsStopBeforeAnythingRuns)
{
    WriteFile(folder_ / "s.pvl", "NoSuchCommand, 1");
    WriteFile(folder_ / "bin" / "wine", "#!/bin/sh\ntouch " + PathOf("ran") + "\n");
    fs::permissions(folder_ / "bin" / "wine", fs::perms::owner_all);
    const RunResult result = Run({});
    EXPECT_EQ(result.exitCode, 1) << result.err;
    EXPECT_FALSE(fs::exists(folder_ / "ran"));
}

}  // namespace
}  // namespace pivralc
