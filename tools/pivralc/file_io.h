#pragma once
// Whole-file reads and writes in binary mode, with the system's reason on
// failure. Only regular files are read: a folder, device or pipe is refused
// at once.
#include <string>

namespace pivralc {

// False, with a reason in *error, when the file cannot be opened or read, is
// not a regular file, or is larger than an archive entry can hold (4 GB);
// the size is checked before anything is read.
bool ReadWholeFile(const std::string& path, std::string* content, std::string* error);

bool WriteWholeFile(const std::string& path, const std::string& content, std::string* error);

// True when ReadWholeFile could open the file; the reason in *error if not.
bool CanReadRegularFile(const std::string& path, std::string* error);

}  // namespace pivralc
