// The start-up variables: where the script is, where it started, which system.
#include <gtest/gtest.h>

#include "core/startup_variables.h"
#include "core/variables.h"
#include "sim/sim_session.h"

namespace pivral {
namespace {

// Each case cuts at the last separator, whether backslash or forward slash, so
// "C:/mixed\dir/run.exe" splits after the final "/". The separator stays on the end of the
// directory, blanks in names are kept, a bare name gives an empty directory, and a trailing
// separator gives an empty file name.
TEST(LocateScript, CutsTheFileNameAtTheLastSeparatorKeepingItOnTheDirectory)
{
    struct Case {
        const char* fullPath;
        const char* fileName;
        const char* directory;
    };
    const Case cases[] = {
        {"D:\\jobs\\run.exe", "run.exe", "D:\\jobs\\"},
        {"C:\\run.exe", "run.exe", "C:\\"},
        {"\\\\server\\share\\a b\\run.exe", "run.exe", "\\\\server\\share\\a b\\"},
        {"C:/mixed\\dir/run.exe", "run.exe", "C:/mixed\\dir/"},
        {"run.exe", "run.exe", ""},
        {"C:\\dir\\", "", "C:\\dir\\"},
    };
    for (const Case& c : cases) {
        // fullPath is passed through unchanged. The extra << c.fullPath labels a failure with its
        // input.
        const ScriptLocation location = LocateScript(c.fullPath);
        EXPECT_EQ(location.fullPath, c.fullPath);
        EXPECT_EQ(location.fileName, c.fileName) << c.fullPath;
        EXPECT_EQ(location.directory, c.directory) << c.fullPath;
    }
}

// GetVariable's result is not checked. Because value starts empty, the helper returns only what
// GetVariable wrote into it.
std::string Var(SimSession& session, const char* name)
{
    std::string value;
    GetVariable(session.interpreter, name, value);
    return value;
}

TEST(ScriptEnvironment, SessionPublishesTheFactsItIsGiven)
{
    // StartupFacts carries the script path, the working directory and a system triple. The
    // assertions below expect {false, 4, 90} to be published as WIN32_WINDOWS and WIN_ME.
    SimSession session("Exit\n", {}, StartupFacts{"D:\\jobs\\run.exe", "E:\\work", {false, 4, 90}});
    EXPECT_EQ(Var(session, "A_SCRIPTFULLPATH"), "D:\\jobs\\run.exe");
    EXPECT_EQ(Var(session, "A_SCRIPTNAME"), "run.exe");
    EXPECT_EQ(Var(session, "A_SCRIPTDIR"), "D:\\jobs\\");
    EXPECT_EQ(Var(session, "A_WORKINGDIR"), "E:\\work");
    EXPECT_EQ(Var(session, "A_OSTYPE"), "WIN32_WINDOWS");
    EXPECT_EQ(Var(session, "A_OSVERSION"), "WIN_ME");
    // The simulated system is the one the script is told about.
    EXPECT_FALSE(session.platform.IsNtPlatform());
    // The given working directory is also the base for relative paths in the simulated file
    // system, so "x.txt" resolves to "E:\work\x.txt". value_or("") makes an unresolved path
    // compare as empty.
    EXPECT_EQ(session.platform.files.FullPath("x.txt").value_or(""), "E:\\work\\x.txt");
}

TEST(ScriptEnvironment, DefaultsAreDocumentedSimulatedValuesTheScriptMayOverwrite)
{
    // Without StartupFacts the session publishes fixed defaults. The script runs only at Run(), so
    // the reads before it see the defaults, and the read after it shows that SetEnv can overwrite
    // a built-in name.
    SimSession session("SetEnv, A_SCRIPTNAME, other\n");
    EXPECT_EQ(Var(session, "A_SCRIPTFULLPATH"), "C:\\Scripts\\script.exe");
    EXPECT_EQ(Var(session, "A_SCRIPTDIR"), "C:\\Scripts\\");
    EXPECT_EQ(Var(session, "A_WORKINGDIR"), "C:\\");
    EXPECT_EQ(Var(session, "A_OSTYPE"), "WIN32_NT");
    EXPECT_EQ(Var(session, "A_OSVERSION"), "WIN_XP");
    session.Run();
    EXPECT_EQ(Var(session, "A_SCRIPTNAME"), "other");
}

}  // namespace
}  // namespace pivral
