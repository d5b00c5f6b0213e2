// The simulated desktop does what the runner does under Wine with its own
// main window and with file names (the e2e cases own_window/* and
// file_names/* run the same scripts on the real runner).
#include <gtest/gtest.h>

#include <string>

#include "sim/sim_session.h"

namespace pivral {
namespace {

// Runs the script with a virtual limit of 600000 ms and returns the exit code kept in the
// interpreter's flow state. A script that did not end or that showed a script error box fails the
// test, and the failure message carries the script text so the case can be told apart.
int ExitCodeOf(const std::string& script)
{
    SimSession session(script);
    EXPECT_EQ(session.Run(600000), SimSession::Outcome::Ended) << script;
    EXPECT_FALSE(session.ScriptErrorShown()) << script;
    return session.interpreter.flow.exitCode;
}

const char kFindByStatusText[] = "Sleep, 100\nIfWinExist, Compiled Pivral, Line:, Exit, 5\nExit, 6\n";

TEST(DesktopParity, RunnerWindowIsFoundByItsStatusTextOnlyWithHiddenTextOn)
{
    EXPECT_EQ(ExitCodeOf(std::string("DetectHiddenText, On\n") + kFindByStatusText), 5);
    EXPECT_EQ(ExitCodeOf(std::string("DetectHiddenText, Off\n") + kFindByStatusText), 6);
}

TEST(DesktopParity, StatusViewIsAnEditControlOfTheMainWindow)
{
    SimSession session("Sleep, 100\nExit\n");
    session.RunUntil(15);
    const SimWindow* main = session.platform.Window(session.platform.MainWindow());
    ASSERT_EQ(main->children.size(), 1u);
    const SimWindow* view = session.platform.Window(main->children[0]);
    EXPECT_EQ(view->className, "Edit");
    // The status is "Line: N", then an empty line, then the line's text, joined with CR LF.
    EXPECT_EQ(view->title, "Line: 1\r\n\r\nSleep, 100");
    EXPECT_EQ(session.platform.StatusText(), view->title);
}

TEST(DesktopParity, WinCloseOnTheRunnerEndsTheScriptUnlessBreakIsOff)
{
    const std::string closeOwnWindow = "DetectHiddenText, On\nWinClose, Compiled Pivral\nExit, 5\n";
    // WinClose on the runner's own window ends the script before Exit, 5 runs, so the exit code
    // stays 0. With Break, Off the close does not end the script, and Exit, 5 runs.
    EXPECT_EQ(ExitCodeOf(closeOwnWindow), 0);
    EXPECT_EQ(ExitCodeOf("Break, Off\n" + closeOwnWindow), 5);
}

TEST(DesktopParity, EmptyFolderSearchFindsDotEntriesAndATrailingDotNamesTheSameFile)
{
    // Each Exit from 2 to 6 names the check that failed, and 9 means every check passed. The empty
    // folder matches "*" because of its dot entries but has no "*.txt". Appending x to "dot.txt."
    // and then y to "dot.txt" must give one file holding "xy".
    const std::string script =
        "FileCreateDir, C:\\\\work\\\\empty\n"
        "IfNotExist, C:\\\\work\\\\empty\\\\*, Exit, 2\n"
        "IfExist, C:\\\\work\\\\empty\\\\*.txt, Exit, 3\n"
        "FileAppend, x, C:\\\\work\\\\dot.txt.\n"
        "IfNotExist, C:\\\\work\\\\dot.txt, Exit, 4\n"
        "IfNotExist, C:\\\\work\\\\dot.txt., Exit, 5\n"
        "FileAppend, y, C:\\\\work\\\\dot.txt\n"
        "FileReadLine, got, C:\\\\work\\\\dot.txt., 1\n"
        "IfNotEqual, got, xy, Exit, 6\n"
        "Exit, 9\n";
    SimSession session(script);
    // The script creates only C:\work\empty, so its parent folder is put on the simulated disk
    // before the run.
    session.platform.files.AddDirectory("C:\\work");
    session.Run(600000);
    EXPECT_EQ(session.interpreter.flow.exitCode, 9);
    EXPECT_EQ(session.platform.files.Contents("C:\\work\\dot.txt").value_or("none"), "xy");
    // The full path of a name with a trailing dot drops the dot, so both spellings name one file.
    EXPECT_EQ(session.platform.files.FullPath("C:\\work\\dot.txt.").value_or(""), "C:\\work\\dot.txt");
}

TEST(DesktopParity, DriveRootListsNoDotEntries)
{
    SimFiles files;
    FoundFile found;
    // The drive root lists nothing, not even "." or "..". A folder's "*" search yields ".", then
    // "..", and then ends.
    EXPECT_EQ(files.FindFirst("C:\\*", found), kNoFileSearch);
    files.AddDirectory("C:\\dir");
    const FileSearchHandle search = files.FindFirst("C:\\dir\\*", found);
    ASSERT_NE(search, kNoFileSearch);
    EXPECT_EQ(found.name, ".");
    ASSERT_TRUE(files.FindNext(search, found));
    EXPECT_EQ(found.name, "..");
    EXPECT_FALSE(files.FindNext(search, found));
    files.FindClose(search);
}

}  // namespace
}  // namespace pivral
