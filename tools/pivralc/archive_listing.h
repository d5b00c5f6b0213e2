#pragma once
// Looks into the archive of any executable: lists its entries and extracts
// one of them to a file the user names. Everything read is untrusted: names
// are shown only escaped and never used as paths.
#include <cstdint>
#include <string>
#include <vector>

#include "archive/archive_result.h"

namespace pivralc {

struct ListedEntry {
    std::string name;
    std::string secondString;
    bool compressed = false;
    std::uint32_t storedSize = 0;   // bytes in the file
    std::uint32_t contentSize = 0;  // bytes after decoding
};

struct ArchiveListing {
    std::uint32_t archiveOffset = 0;
    std::string headerText;
    std::vector<ListedEntry> entries;  // those read before any damage
};

// ArchiveOk, an Open failure, or ArchiveCorruptEntry when the list is damaged
// (the entries before the damage are still listed).
pivral::ArchiveResult ListArchive(const std::string& path, ArchiveListing* listing);

// The listing as printed by --list, every line ending in '\n'.
std::string FormatListing(const ArchiveListing& listing);

// Writes the content of the first entry named `entryName` to outputPath,
// through a temporary file, so a failed extraction leaves outputPath as it was.
pivral::ArchiveResult ExtractEntry(const std::string& path, const std::string& entryName,
                                   const std::string& outputPath);

// A sentence for a result, for error messages.
std::string DescribeArchiveResult(pivral::ArchiveResult result);

}  // namespace pivralc
