#pragma once
// Reader of the script archive appended to the runner's executable.
//
// A ScriptArchive is opened, used for one or more extractions and closed
// within one operation (the script load, one FileInstall). Every keystream it
// applies reseeds the PseudoRandom handed in, which is the program's one
// generator: afterwards RANDOM continues from the state the reader left.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "archive/archive_file.h"
#include "archive/archive_format.h"
#include "archive/archive_result.h"
#include "base/pseudo_random.h"

namespace pivral {

// An extracted entry: exactly `size` bytes of content, no terminator.
struct ExtractedContent {
    std::unique_ptr<std::uint8_t[]> bytes;
    std::uint32_t size = 0;
};

// An entry's fields before its data, as the entry list holds them.
struct ArchiveEntryInfo {
    std::string name;
    std::string secondString;
    std::uint8_t flag = 0;
    std::uint32_t storedSize = 0;   // S: data bytes in the file
    std::uint32_t contentSize = 0;  // U: bytes after decoding

    bool compressed() const { return flag == archive_format::kFlagCompressed; }
};

// Whether an entry's content size is possible for its data: at most S for a
// stored entry, at most what S bytes of codes can produce for a compressed
// one. Checked only for the entry being extracted: the search skips every
// other entry by its stored size alone.
bool ContentSizeFits(std::uint8_t flag, std::uint32_t storedSize, std::uint32_t contentSize);

class ScriptArchive {
public:
    explicit ScriptArchive(PseudoRandom& random) : random_(random) {}
    ScriptArchive(const ScriptArchive&) = delete;
    ScriptArchive& operator=(const ScriptArchive&) = delete;

    // Opens the file and reads the trailer and header. Returns ArchiveOk,
    // ArchiveCannotOpen, ArchiveBadSignature (also for a damaged or cut-short
    // header) or ArchiveBadVersion.
    ArchiveResult Open(const char* path);

    // Searches from the current file position for an entry whose name equals
    // `name` byte for byte. On ArchiveOk the file stands at the entry's
    // compression flag and *secondString (if given) holds its second string.
    // ArchiveEntryNotFound when the list ends first; ArchiveCorruptEntry for
    // a damaged entry on the way.
    ArchiveResult FindEntry(std::string_view name, std::string* secondString);

    // The first entry named `name`, decoded into a new block owned by the
    // caller. On any result but ArchiveOk, *content is left empty.
    ArchiveResult ExtractToMemory(std::string_view name, ExtractedContent* content);

    // Writes the first entry named `name` to outputPath (created or
    // truncated), decoding through a small window, so memory use does not
    // grow with the entry. ArchiveCannotCreateOutput leaves the path
    // untouched; ArchiveCorruptEntry or ArchiveWriteFailed found after the
    // output was created remove the partial file.
    ArchiveResult ExtractToFile(std::string_view name, const char* outputPath);

    // Every entry of the list, in file order, walked exactly as the search
    // walks it. ArchiveOk at the end of the list; ArchiveCorruptEntry when an
    // entry cannot be read or its data runs past the file (the entries before
    // it are kept).
    ArchiveResult ListEntries(std::vector<ArchiveEntryInfo>* entries);

    // Closes the file. Allowed whatever Open returned, and more than once.
    void Close();

    bool isOpen() const { return ready_; }
    std::uint32_t archiveOffset() const { return archiveOffset_; }
    std::uint64_t firstEntryOffset() const { return firstEntryOffset_; }
    const char* headerText() const { return headerText_; }
    std::int32_t headerSum() const { return headerSum_; }

private:
    struct EntrySizes {
        std::uint8_t flag = 0;
        std::uint32_t storedSize = 0;   // S: data bytes in the file
        std::uint32_t contentSize = 0;  // U: bytes after decoding
    };

    ArchiveResult LocateEntry(std::string_view name, EntrySizes* sizes);
    ArchiveResult ReadEntryNames(ArchiveEntryInfo* entry);
    ArchiveResult ReadEntrySizes(EntrySizes* sizes);
    bool ReadScrambledText(std::uint32_t lengthMask, std::uint32_t seedBase,
                           std::uint32_t maxLength, char* text, std::uint32_t* length);
    std::uint32_t DataSeed() const;

    ArchiveResult WriteStoredEntry(const EntrySizes& sizes, std::FILE* output);
    ArchiveResult WriteCompressedEntry(const EntrySizes& sizes, std::FILE* output);

    PseudoRandom& random_;
    ArchiveFile file_;
    bool ready_ = false;
    std::uint32_t archiveOffset_ = 0;
    std::uint64_t firstEntryOffset_ = 0;
    char headerText_[archive_format::kMaxHeaderText + 1] = {};
    std::int32_t headerSum_ = 0;
};

}  // namespace pivral
