#pragma once
// Whole-file reads and writes in binary mode, with the C library's reason on
// failure.
#include <string>

namespace pivralc {

// False, with a reason in *error, when the file cannot be opened or read, or
// is larger than an archive entry can hold (4 GB).
bool ReadWholeFile(const std::string& path, std::string* content, std::string* error);

bool WriteWholeFile(const std::string& path, const std::string& content, std::string* error);

bool CanOpenForReading(const std::string& path);

}  // namespace pivralc
