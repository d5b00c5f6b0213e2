#pragma once
// The few things pivralc asks of the operating system that the C++ library
// does not offer in the same form on Linux and on Windows. Only
// host_system.cpp includes <windows.h>.
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

namespace pivralc {

// The full path of the running pivralc executable; empty when unknown.
std::string OwnExecutablePath();

// Renames `from` to `to`, replacing `to` if it exists, in one step where the
// system allows it, so `to` is always either the old file or the new one.
// False with the system's reason in *error.
bool ReplaceFileWith(const std::string& from, const std::string& to, std::string* error);

// True when both paths name one existing file, also through links or
// another spelling of the path.
bool IsSameFile(const std::string& a, const std::string& b);

// Opens `path` for reading in binary mode when it is a regular file, with
// its size in *size. A folder, device or pipe is refused before anything is
// read from it (a pipe would block, a device never end). Null with a reason
// in *error otherwise.
std::FILE* OpenRegularFile(const std::string& path, std::uint64_t* size, std::string* error);

// A file created by CreateNewFile, open until CloseNewFile.
using NewFileHandle = std::intptr_t;
inline constexpr NewFileHandle kNoNewFile = -1;

// Creates `path` only when nothing at all stands at that name (a link there
// is not followed), readable and writable by the user only. kNoNewFile with
// the system's reason in *error when it exists or cannot be made.
NewFileHandle CreateNewFile(const std::string& path, std::string* error);

// A name that opens the very file behind `handle` even if someone replaces
// the directory entry `path` in the meantime: /proc/self/fd/N on Linux. On
// Windows the open handle already keeps the file from being deleted or
// renamed, so `path` itself.
std::string PathThroughHandle(NewFileHandle handle, const std::string& path);

// True when `path` still names the file behind `handle`: nobody has put
// another file or a link in its place. Always true on Windows, where the
// open handle forbids that.
bool PathStillNamesHandle(NewFileHandle handle, const std::string& path);

// Gives the file the permissions of a program (Linux); no-op on Windows.
void MarkExecutable(NewFileHandle handle);

void CloseNewFile(NewFileHandle handle);

// Hexadecimal text from the system's random source, for names others
// cannot guess.
std::string UnpredictableHexText(int byteCount);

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
