#pragma once
// Looks into the archive of any executable: lists its entries and extracts
// one of them to a file the user names. Everything read is untrusted: names
// are shown only escaped and never used as paths.
#include <cstdint>
#include <string>
#include <vector>

#include "archive/archive_result.h"
#include "archive/script_archive.h"

namespace pivralc {

struct ArchiveListing {
    std::uint32_t archiveOffset = 0;
    std::string headerText;
    std::vector<pivral::ArchiveEntryInfo> entries;  // those read before any damage
};

// ArchiveOk, an Open failure, or ArchiveCorruptEntry when the list is damaged
// (the entries before the damage are still listed). The walk is the one the
// runner's search makes, so a listed entry is one the runner can reach.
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
