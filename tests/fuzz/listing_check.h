#pragma once
// What pivralc's --list must show for an archive, by the reference reader:
// the same open result, the same entries in order, damage at the same place,
// and printable text with one line per entry.
#include <cstdio>
#include <cstdlib>
#include <string>

#include "archive_listing.h"
#include "reference_archive.h"

namespace pivral::fuzz {

// Stops the fuzzer with the check that failed, so a finding says what diverged.
inline void RequireAt(bool condition, const char* check, const char* file, int line)
{
    if (condition)
        return;
    std::fprintf(stderr, "%s:%d: check failed: %s\n", file, line, check);
    std::abort();
}
#define PIVRAL_REQUIRE(condition) ::pivral::fuzz::RequireAt((condition), #condition, __FILE__, __LINE__)

inline void CheckListing(const std::string& path, const ReferenceArchive& expected)
{
    pivralc::ArchiveListing listing;
    const pivral::ArchiveResult result = pivralc::ListArchive(path, &listing);
    if (expected.openResult != RefOk) {
        PIVRAL_REQUIRE(result == expected.openResult);
        return;
    }
    PIVRAL_REQUIRE(result == (expected.damaged ? pivral::ArchiveCorruptEntry : pivral::ArchiveOk));
    PIVRAL_REQUIRE(listing.archiveOffset == expected.archiveOffset && listing.headerText == std::string(expected.headerText.c_str()));
    PIVRAL_REQUIRE(listing.entries.size() == expected.entries.size());
    for (std::size_t i = 0; i < listing.entries.size(); ++i) {
        const pivral::ArchiveEntryInfo& got = listing.entries[i];
        const pivral::fuzz::ReferenceEntry& want = expected.entries[i];
        PIVRAL_REQUIRE(got.name == want.name && got.secondString == want.second && got.flag == want.flag &&
                got.storedSize == want.stored && got.contentSize == want.content);
    }
    // Whatever the names hold, the printed list is printable text with one
    // line per entry after the two heading lines (and a footnote line).
    const std::string text = pivralc::FormatListing(listing);
    std::size_t lines = 0;
    for (char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        PIVRAL_REQUIRE(c == '\n' || (byte >= 0x20 && byte < 0x7F));
        lines += c == '\n';
    }
    PIVRAL_REQUIRE(lines == 2 + listing.entries.size() || lines == 3 + listing.entries.size());
}

}  // namespace pivral::fuzz
