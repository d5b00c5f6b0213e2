#include "archive_listing.h"

#include <cstdio>

#include "archive/archive_file.h"
#include "archive/archive_format.h"
#include "archive/keystream.h"
#include "archive/script_archive.h"
#include "display_text.h"
#include "output_file.h"

namespace pivralc {

namespace fmt = pivral::archive_format;

namespace {

// Walks the entry list the way the runner's search does, with the same
// limits, but keeps every entry instead of looking for one.
class EntryWalker {
public:
    EntryWalker(pivral::ArchiveFile& file) : file_(file) {}

    // True with *entry filled; false at the end of the list (*damaged false)
    // or at a damaged entry (*damaged true).
    bool Next(ListedEntry* entry, bool* damaged)
    {
        *damaged = false;
        std::uint8_t tag[sizeof fmt::kEntryTag] = {};
        if (file_.ReadSome(tag, sizeof tag) != sizeof tag) return false;
        pivral::ApplyKeystream(tag, sizeof tag, fmt::kTagSeed, random_);
        if (std::string_view(reinterpret_cast<char*>(tag), sizeof tag) !=
            std::string_view(fmt::kEntryTag, sizeof fmt::kEntryTag))
            return false;
        *damaged = true;
        std::uint32_t stored = 0;
        std::uint32_t content = 0;
        std::uint8_t flag = 0;
        if (!ReadText(fmt::kNameLengthMask, fmt::kNameSeedBase, fmt::kMaxName, &entry->name) ||
            !ReadText(fmt::kSecondLengthMask, fmt::kSecondSeedBase, fmt::kMaxSecondString,
                      &entry->secondString) ||
            !file_.ReadByte(&flag) || !file_.ReadLittleEndian32(&stored) ||
            !file_.ReadLittleEndian32(&content))
            return false;
        entry->compressed = flag == fmt::kFlagCompressed;
        entry->storedSize = stored ^ fmt::kSizeMask;
        entry->contentSize = content ^ fmt::kSizeMask;
        if ((!entry->compressed && entry->contentSize > entry->storedSize) || !file_.Skip(entry->storedSize))
            return false;
        *damaged = false;
        return true;
    }

private:
    bool ReadText(std::uint32_t lengthMask, std::uint32_t seedBase, std::uint32_t maxLength,
                  std::string* text)
    {
        std::uint32_t masked = 0;
        if (!file_.ReadLittleEndian32(&masked)) return false;
        const std::uint32_t length = masked ^ lengthMask;
        if (length > maxLength) return false;
        std::uint8_t buffer[fmt::kMaxName > fmt::kMaxSecondString ? fmt::kMaxName : fmt::kMaxSecondString];
        if (!file_.Read(buffer, length)) return false;
        pivral::ApplyKeystream(buffer, length, length + seedBase, random_);
        text->assign(reinterpret_cast<const char*>(buffer), length);
        return true;
    }

    pivral::ArchiveFile& file_;
    pivral::PseudoRandom random_;
};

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
    const pivral::ArchiveResult opened = archive.Open(path.c_str());
    if (opened != pivral::ArchiveOk) return opened;
    listing->archiveOffset = archive.archiveOffset();
    listing->headerText = archive.headerText();
    const std::uint64_t firstEntry = archive.firstEntryOffset();
    archive.Close();

    pivral::ArchiveFile file;
    if (!file.Open(path.c_str()) || !file.Seek(firstEntry)) return pivral::ArchiveCannotOpen;
    EntryWalker walker(file);
    ListedEntry entry;
    bool damaged = false;
    while (walker.Next(&entry, &damaged)) listing->entries.push_back(entry);
    return damaged ? pivral::ArchiveCorruptEntry : pivral::ArchiveOk;
}

std::string FormatListing(const ArchiveListing& listing)
{
    std::string text = "archive at offset " + std::to_string(listing.archiveOffset) + ", header \"" +
                       EscapeForDisplay(listing.headerText) + "\", " +
                       std::to_string(listing.entries.size()) +
                       (listing.entries.size() == 1 ? " entry\n" : " entries\n");
    text += "    stored    content  packing     name\n";
    for (const ListedEntry& entry : listing.entries) {
        text += Padded(std::to_string(entry.storedSize), 10) + ' ' +
                Padded(std::to_string(entry.contentSize), 10) + "  " +
                (entry.compressed ? "compressed  " : "stored      ") + EscapeForDisplay(entry.name) + '\n';
    }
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
    if (!output.Create(&error)) return pivral::ArchiveCannotCreateOutput;
    result = archive.ExtractToFile(entryName, output.writePath().c_str());
    archive.Close();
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
    default: return pivral::ArchiveResultName(result);
    }
}

}  // namespace pivralc
