#include "archive/script_archive.h"

#include <cstring>
#include <new>
#include <utility>

#include "archive/keystream.h"
#include "archive/vq01_decoder.h"

namespace pivral {

namespace fmt = archive_format;

// Archive layout. Numbers are little-endian; "^M" marks a 32-bit field XORed
// with the 16-bit mask M; "ks(seed)" marks bytes under the keystream.
//
//   file:     ... runner executable ... | archive | A (u32, plain, last 4 bytes)
//   archive (at offset A):
//     +0   16  signature 5E 17 C2 09 D4 7B 31 E8 A6 0F 9C 52 3B E1 74 CD
//     +16   1  version, 1
//     +17   4  header length H ^B27D            (at most 259)
//     +21   H  header text, ks(H + 36912)       (only its sum is used)
//     +21+H    entries, until a tag that is not "FILE" or the end of the file
//   entry:
//     +0    4  tag "FILE", ks(3417)
//     +4    4  name length N ^6E13               (at most 263)
//     +8    N  name, ks(N + 27309)
//     +8+N  4  second string length M ^5D71      (at most 263)
//     +12+N M  second string, ks(M + 18753)
//     +12+N+M  1  flag: 1 = data is a VQ01 stream, else the content itself
//     +13+N+M  4  stored size S ^3C9E            (at most the rest of the file)
//     +17+N+M  4  content size U ^3C9E           (stored: at most S)
//     +21+N+M  S  data, ks(header sum + 7193)
ArchiveResult ScriptArchive::Open(const char* path)
{
    Close();
    if (!file_.Open(path))
        return ArchiveCannotOpen;

    std::uint8_t signature[sizeof fmt::kSignature];
    std::uint32_t offset = 0;
    if (file_.size() < fmt::kTrailerSize || !file_.Seek(file_.size() - fmt::kTrailerSize) ||
        !file_.ReadLittleEndian32(&offset) || !file_.Seek(offset) ||
        !file_.Read(signature, sizeof signature) ||
        std::memcmp(signature, fmt::kSignature, sizeof signature) != 0)
        return ArchiveBadSignature;

    std::uint8_t version = 0;
    if (!file_.ReadByte(&version))
        return ArchiveBadSignature;
    if (version != fmt::kVersion)
        return ArchiveBadVersion;

    std::uint32_t headerLength = 0;
    if (!ReadScrambledText(fmt::kHeaderLengthMask, fmt::kHeaderSeedBase, fmt::kMaxHeaderText,
                           headerText_, &headerLength))
        return ArchiveBadSignature;

    archiveOffset_ = offset;
    headerSum_ = HeaderSum(reinterpret_cast<const std::uint8_t*>(headerText_), headerLength);
    firstEntryOffset_ = file_.position();
    ready_ = true;
    return ArchiveOk;
}

void ScriptArchive::Close()
{
    file_.Close();
    ready_ = false;
}

// Reads a masked 32-bit length and that many scrambled bytes into `text`,
// which holds maxLength bytes and a terminator. False when the length is over
// the limit or the file ends first; nothing is read past `text` either way.
bool ScriptArchive::ReadScrambledText(std::uint32_t lengthMask, std::uint32_t seedBase,
                                      std::uint32_t maxLength, char* text, std::uint32_t* length)
{
    std::uint32_t masked = 0;
    if (!file_.ReadLittleEndian32(&masked))
        return false;
    const std::uint32_t n = masked ^ lengthMask;
    if (n > maxLength || !file_.Read(text, n))
        return false;
    ApplyKeystream(reinterpret_cast<std::uint8_t*>(text), n, n + seedBase, random_);
    text[n] = '\0';
    *length = n;
    return true;
}

// Reads an entry's tag, name and second string. ArchiveEntryNotFound when
// the tag ends the list.
ArchiveResult ScriptArchive::ReadEntryNames(ArchiveEntryInfo* entry)
{
    // The tag is descrambled even when the file ends inside it, so the
    // generator always takes the same four steps at the end of the list.
    std::uint8_t tag[sizeof fmt::kEntryTag] = {};
    const std::uint32_t got = file_.ReadSome(tag, sizeof tag);
    ApplyKeystream(tag, sizeof tag, fmt::kTagSeed, random_);
    if (got != sizeof tag || std::memcmp(tag, fmt::kEntryTag, sizeof tag) != 0)
        return ArchiveEntryNotFound;

    char name[fmt::kMaxName + 1];
    char second[fmt::kMaxSecondString + 1];
    std::uint32_t nameLength = 0;
    std::uint32_t secondLength = 0;
    if (!ReadScrambledText(fmt::kNameLengthMask, fmt::kNameSeedBase, fmt::kMaxName, name,
                           &nameLength) ||
        !ReadScrambledText(fmt::kSecondLengthMask, fmt::kSecondSeedBase, fmt::kMaxSecondString,
                           second, &secondLength))
        return ArchiveCorruptEntry;
    entry->name.assign(name, nameLength);
    entry->secondString.assign(second, secondLength);
    return ArchiveOk;
}

ArchiveResult ScriptArchive::FindEntry(std::string_view name, std::string* secondString)
{
    if (!ready_)
        return ArchiveInvalidArgument;
    ArchiveEntryInfo entry;
    for (;;) {
        const ArchiveResult read = ReadEntryNames(&entry);
        if (read != ArchiveOk)
            return read;
        if (entry.name == name) {
            if (secondString != nullptr)
                *secondString = std::move(entry.secondString);
            return ArchiveOk;
        }
        // Not this one: skip it by its stored size. Its content size does not
        // matter here, so a damaged one cannot hide the entries after it.
        EntrySizes sizes;
        if (ReadEntrySizes(&sizes) != ArchiveOk || !file_.Skip(sizes.storedSize))
            return ArchiveCorruptEntry;
    }
}

ArchiveResult ScriptArchive::ListEntries(std::vector<ArchiveEntryInfo>* entries)
{
    entries->clear();
    if (!ready_)
        return ArchiveInvalidArgument;
    file_.ClearFailure();
    if (!file_.Seek(firstEntryOffset_))
        return ArchiveCorruptEntry;
    for (;;) {
        ArchiveEntryInfo entry;
        const ArchiveResult read = ReadEntryNames(&entry);
        if (read == ArchiveEntryNotFound)
            return ArchiveOk;
        EntrySizes sizes;
        if (read != ArchiveOk || ReadEntrySizes(&sizes) != ArchiveOk || !file_.Skip(sizes.storedSize))
            return ArchiveCorruptEntry;
        entry.flag = sizes.flag;
        entry.storedSize = sizes.storedSize;
        entry.contentSize = sizes.contentSize;
        entries->push_back(std::move(entry));
    }
}

// Reads the flag and both sizes. The stored size is checked against the file,
// which the search needs to step over the data; the content size is left to
// ContentSizeFits.
ArchiveResult ScriptArchive::ReadEntrySizes(EntrySizes* sizes)
{
    std::uint32_t stored = 0;
    std::uint32_t content = 0;
    if (!file_.ReadByte(&sizes->flag) || !file_.ReadLittleEndian32(&stored) ||
        !file_.ReadLittleEndian32(&content))
        return ArchiveCorruptEntry;
    sizes->storedSize = stored ^ fmt::kSizeMask;
    sizes->contentSize = content ^ fmt::kSizeMask;
    return sizes->storedSize <= file_.remaining() ? ArchiveOk : ArchiveCorruptEntry;
}

bool ContentSizeFits(std::uint8_t flag, std::uint32_t storedSize, std::uint32_t contentSize)
{
    if (flag != fmt::kFlagCompressed)
        return contentSize <= storedSize;
    // A code of b bits yields at most b bytes, so a stream of S bytes cannot
    // hold more content than its code bits: a bound for U before allocating.
    const std::uint32_t wholeUnits = storedSize & ~std::uint32_t{1};
    if (wholeUnits < vq01::kHeaderSize)
        return false;
    return contentSize <= std::uint64_t{wholeUnits - vq01::kHeaderSize} * 8;
}

// Finds the entry and reads its sizes; the file then stands at its data.
ArchiveResult ScriptArchive::LocateEntry(std::string_view name, EntrySizes* sizes)
{
    if (!ready_)
        return ArchiveInvalidArgument;
    file_.ClearFailure();
    if (!file_.Seek(firstEntryOffset_))
        return ArchiveCorruptEntry;
    const ArchiveResult found = FindEntry(name, nullptr);
    if (found != ArchiveOk)
        return found;
    if (ReadEntrySizes(sizes) != ArchiveOk ||
        !ContentSizeFits(sizes->flag, sizes->storedSize, sizes->contentSize))
        return ArchiveCorruptEntry;
    return ArchiveOk;
}

std::uint32_t ScriptArchive::DataSeed() const
{
    return static_cast<std::uint32_t>(headerSum_) + fmt::kDataSeedBase;
}

ArchiveResult ScriptArchive::ExtractToMemory(std::string_view name, ExtractedContent* content)
{
    content->bytes.reset();
    content->size = 0;
    EntrySizes sizes;
    const ArchiveResult located = LocateEntry(name, &sizes);
    if (located != ArchiveOk)
        return located;

    std::unique_ptr<std::uint8_t[]> data(new (std::nothrow) std::uint8_t[sizes.storedSize]);
    if (!data)
        return ArchiveOutOfMemory;
    if (!file_.Read(data.get(), sizes.storedSize))
        return ArchiveCorruptEntry;
    ApplyKeystream(data.get(), sizes.storedSize, DataSeed(), random_);

    if (sizes.flag != fmt::kFlagCompressed) {
        // Stored: the data block is the content; a longer S only wastes its tail.
        content->bytes = std::move(data);
        content->size = sizes.contentSize;
        return ArchiveOk;
    }

    std::unique_ptr<std::uint8_t[]> decoded(new (std::nothrow) std::uint8_t[sizes.contentSize]);
    if (!decoded)
        return ArchiveOutOfMemory;
    if (Decompress(data.get(), sizes.storedSize, decoded.get(), sizes.contentSize) != DecompressOk)
        return ArchiveCorruptEntry;
    content->bytes = std::move(decoded);
    content->size = sizes.contentSize;
    return ArchiveOk;
}

}  // namespace pivral
