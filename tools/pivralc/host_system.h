#pragma once
// The few things pivralc asks of the operating system that the C++ library
// does not offer in the same form on Linux and on Windows. Only
// host_system.cpp includes <windows.h>.
#include <string>
#include <vector>

namespace pivralc {

// The full path of the running pivralc executable; empty when unknown.
std::string OwnExecutablePath();

// Renames `from` to `to`, replacing `to` if it exists, in one step where the
// system allows it, so `to` is always either the old file or the new one.
bool ReplaceFileWith(const std::string& from, const std::string& to);

// True when both paths name one existing file (links and spellings aside).
bool IsSameFile(const std::string& a, const std::string& b);

// Gives a finished output the permissions of a program (Linux); no-op on Windows.
void MarkExecutable(const std::string& path);

int CurrentProcessId();

// The folder for temporary files (GetTempPath; $TMPDIR or /tmp), with no
// trailing separator.
std::string TemporaryDirectory();

// Runs a Windows program with arguments and waits for it: directly on
// Windows, under the first 'wine' on PATH elsewhere. True with its exit code;
// false with what went wrong (no wine, the program could not start).
bool RunWindowsProgram(const std::string& program, const std::vector<std::string>& arguments, int* exitCode,
                       std::string* error);

// The text of the last C library error (errno), for messages.
std::string LastErrorText();

}  // namespace pivralc
