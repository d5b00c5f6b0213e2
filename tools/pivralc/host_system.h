#pragma once
// The few things pivralc asks of the operating system that the C++ library
// does not offer in the same form on Linux and on Windows. Only
// host_system.cpp includes <windows.h>.
#include <string>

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

// The text of the last C library error (errno), for messages.
std::string LastErrorText();

}  // namespace pivralc
