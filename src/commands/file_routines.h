#pragma once
// The work behind the file commands, on top of the platform's file calls.
// Each returns true for success; a path longer than kMaxFilePath is refused.
// Every file search they start is closed before they return.
#include <cstdint>
#include <string>

#include "platform/platform.h"

namespace pivral {

// The file search finds at least one file or directory for the pattern.
bool FileExists(Platform& platform, const std::string& pattern);

// Deletes every file the pattern matches, passing directories over. Stops at
// the first file that cannot be deleted. False when no file matched.
bool DeleteFiles(Platform& platform, const std::string& pattern);

// Creates each missing directory along the path (D:\a\b\c: D:\a, D:\a\b,
// D:\a\b\c). False at the first step that neither exists nor can be made.
bool CreateDirectories(Platform& platform, const std::string& path);

// Copies every file the source pattern matches to its target (see
// BuildCopyTarget). An existing target is replaced only with overwrite,
// otherwise passed over. Stops at the first copy that fails. A pattern
// matching nothing is a success. A replaced target keeps its old content
// when the copy fails (see ReplaceFile).
bool CopyFiles(Platform& platform, const std::string& source, const std::string& destination, bool overwrite);

// Writes the bytes as the file's whole content. With overwrite an existing
// file is replaced, keeping its old content on any failure; without it an
// existing file makes the write fail and stays as it is.
bool WriteFileContent(Platform& platform, const std::string& path, const std::uint8_t* bytes, std::size_t size,
                      bool overwrite);

}  // namespace pivral
