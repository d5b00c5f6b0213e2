/*
 * Opens an executable's script archive through ScriptArchive to list its entries or extract one.
 * ListArchive keeps whatever entries were read even when the walk stops on damage. FormatListing
 * prints a table, marking entries whose content size cannot fit. ExtractEntry writes through
 * PendingOutput and commits only on success, and DescribeArchiveResult turns a result code into a
 * sentence.
 */
#include "archive_listing.h"

#include <cstdio>

#include "archive/script_archive.h"
#include "display_text.h"
#include "output_file.h"

namespace pivralc {

namespace {

// Left-pads with blanks to the width; longer text is kept whole. "42" at width 10 becomes eight
// blanks then "42".
std::string Padded(std::string text, std::size_t width)
{
    if (text.size() < width) text.insert(0, width - text.size(), ' ');
    return text;
}

}  // namespace

pivral::ArchiveResult ListArchive(const std::string& path, ArchiveListing* listing)
{
    *listing = ArchiveListing{};
    pivral::PseudoRandom random;
    pivral::ScriptArchive archive(random);
    // The listing was reset first, so a failed Open leaves the caller an empty listing with offset
    // 0.
    const pivral::ArchiveResult opened = archive.Open(path.c_str());
    if (opened != pivral::ArchiveOk) return opened;
    listing->archiveOffset = archive.archiveOffset();
    listing->headerText = archive.headerText();
    // ListEntries' result is passed on as it is; entries read before any damage are already stored
    // in the listing.
    return archive.ListEntries(&listing->entries);
}

std::string FormatListing(const ArchiveListing& listing)
{
    std::string text = "archive at offset " + std::to_string(listing.archiveOffset) + ", header \"" +
                       EscapeForDisplay(listing.headerText) + "\", " +
                       std::to_string(listing.entries.size()) +
                       (listing.entries.size() == 1 ? " entry\n" : " entries\n");
    text += "    stored    content  packing     name\n";
    bool anyDamaged = false;
    for (const pivral::ArchiveEntryInfo& entry : listing.entries) {
        // A content size the data cannot hold is shown, marked: the entry
        // stays in the list (later entries are still reachable), but it
        // cannot be extracted.
        const bool damaged = !pivral::ContentSizeFits(entry.flag, entry.storedSize, entry.contentSize);
        anyDamaged = anyDamaged || damaged;
        text += Padded(std::to_string(entry.storedSize), 10) + ' ' +
                Padded(std::to_string(entry.contentSize), 10) + "  " +
                (entry.compressed() ? "compressed" : "stored    ") + (damaged ? "* " : "  ") +
                EscapeForDisplay(entry.name) + '\n';
    }
    // The footnote is printed once, after the table, when at least one entry carries the asterisk.
    if (anyDamaged) text += "* the content size does not fit the entry's data: the entry cannot be extracted\n";
    return text;
}

pivral::ArchiveResult ExtractEntry(const std::string& path, const std::string& entryName,
                                   const std::string& outputPath)
{
    pivral::PseudoRandom random;
    pivral::ScriptArchive archive(random);
    pivral::ArchiveResult result = archive.Open(path.c_str());
    if (result != pivral::ArchiveOk) return result;
    PendingOutput output(outputPath);
    std::string error;
    // The output is prepared before extracting; if it cannot be created, the entry is never read
    // and the error text is dropped.
    if (!output.Create(&error)) return pivral::ArchiveCannotCreateOutput;
    result = archive.ExtractToFile(entryName, output.writePath().c_str());
    archive.Close();
    // A failed extraction skips Commit; a failed Commit turns success into ArchiveWriteFailed.
    if (result == pivral::ArchiveOk && !output.Commit(&error)) result = pivral::ArchiveWriteFailed;
    return result;
}

std::string DescribeArchiveResult(pivral::ArchiveResult result)
{
    switch (result) {
    case pivral::ArchiveCannotOpen: return "the file cannot be opened";
    case pivral::ArchiveBadSignature: return "the file carries no archive, or its header is damaged";
    case pivral::ArchiveBadVersion: return "the archive has an unknown version";
    case pivral::ArchiveEntryNotFound: return "the archive has no entry of that name";
    case pivral::ArchiveCannotCreateOutput: return "the output file cannot be created";
    case pivral::ArchiveCorruptEntry: return "an entry of the archive is damaged";
    case pivral::ArchiveOutOfMemory: return "out of memory";
    case pivral::ArchiveWriteFailed: return "writing the output failed";
    // Codes without a sentence of their own fall back to the library's name for the result.
    default: return pivral::ArchiveResultName(result);
    }
}

}  // namespace pivralc
