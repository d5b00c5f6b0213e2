#pragma once
// A second reader of the archive layout, for the fuzzers' differential
// oracle: it reads the whole file from memory with plain offsets, field by
// field as the layout is drawn, and shares no code with the product's reader
// (not its file class, its entry walk, its keystream or its decoder).
//
//   trailer: last 4 bytes, archive offset A
//   at A: signature (16), version (1), H ^B27D (4), header text ks(H + 36912)
//   entries: tag ks(3417) "FILE", N ^6E13, name ks(N + 27309), M ^5D71,
//            second ks(M + 18753), flag, S ^3C9E, U ^3C9E, data ks(sum + 7193)
//
// What the oracle holds the product to, for damage the layout leaves open:
// a name or string over 263 bytes, a header text over 259, any field cut by
// the end of the file, or data running past it, is damage; the list ends at a
// tag that is not "FILE" (or is cut short); the search skips an entry by its
// stored size only; the entry extracted must have a content size its data can
// hold and, when compressed, a stream that decodes to exactly that size.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "reference_vq01.h"

namespace pivral::fuzz {

// Result numbers the product uses; the oracle names only these.
enum ReferenceResult : int {
    RefOk = 0,
    RefBadSignature = 3,
    RefBadVersion = 4,
    RefNotFound = 6,
    RefCorrupt = 8,
};

struct ReferenceEntry {
    std::string name;
    std::string second;
    std::uint8_t flag = 0;
    std::uint32_t stored = 0;
    std::uint32_t content = 0;
    std::size_t dataOffset = 0;
};

struct ReferenceArchive {
    int openResult = RefBadSignature;
    std::uint32_t archiveOffset = 0;
    std::string headerText;
    std::uint32_t dataSeed = 0;
    std::vector<ReferenceEntry> entries;  // up to the end of the list or the damage
    bool damaged = false;                 // the list ends in damage
};

class ReferenceReader {
public:
    ReferenceReader(const std::uint8_t* bytes, std::size_t size) : bytes_(bytes), size_(size) {}

    ReferenceArchive Read() const
    {
        ReferenceArchive archive;
        if (size_ < 4)
            return archive;
        const std::uint32_t a = Little32(size_ - 4);
        static const std::uint8_t kSignature[16] = {0x5E, 0x17, 0xC2, 0x09, 0xD4, 0x7B, 0x31, 0xE8,
                                                    0xA6, 0x0F, 0x9C, 0x52, 0x3B, 0xE1, 0x74, 0xCD};
        if (!Has(a, 16) || std::memcmp(bytes_ + a, kSignature, 16) != 0 || !Has(a, 17))
            return archive;
        if (bytes_[a + 16] != 1) {
            archive.openResult = RefBadVersion;
            return archive;
        }
        if (!Has(a + std::size_t{17}, 4))
            return archive;
        const std::uint32_t h = Little32(a + std::size_t{17}) ^ 0xB27D;
        if (h > 259 || !Has(a + std::size_t{21}, h))
            return archive;
        archive.headerText = Descramble(a + std::size_t{21}, h, h + 36912);
        std::uint32_t sum = 0;
        for (char c : archive.headerText)
            sum += static_cast<std::uint32_t>(static_cast<std::int32_t>(static_cast<signed char>(c)));
        archive.dataSeed = sum + 7193;
        archive.archiveOffset = a;
        archive.openResult = RefOk;
        ReadEntries(a + std::size_t{21} + h, &archive);
        return archive;
    }

    // What extracting `name` gives: RefOk with the content, RefNotFound or
    // RefCorrupt.
    int Extract(const ReferenceArchive& archive, const std::string& name, std::vector<std::uint8_t>* content) const
    {
        content->clear();
        for (const ReferenceEntry& e : archive.entries) {
            if (e.name != name)
                continue;
            const std::string data = Descramble(e.dataOffset, e.stored, archive.dataSeed);
            if (e.flag != 1) {
                if (e.content > e.stored)
                    return RefCorrupt;
                content->assign(data.begin(), data.begin() + e.content);
                return RefOk;
            }
            const auto* stream = reinterpret_cast<const std::uint8_t*>(data.data());
            if (ReferenceDecode(stream, data.size(), e.content, content))
                return RefOk;
            content->clear();
            return RefCorrupt;
        }
        return archive.damaged ? RefCorrupt : RefNotFound;
    }

private:
    bool Has(std::size_t offset, std::size_t count) const { return offset <= size_ && count <= size_ - offset; }

    std::uint32_t Little32(std::size_t offset) const
    {
        return std::uint32_t{bytes_[offset]} | std::uint32_t{bytes_[offset + 1]} << 8 |
               std::uint32_t{bytes_[offset + 2]} << 16 | std::uint32_t{bytes_[offset + 3]} << 24;
    }

    std::string Descramble(std::size_t offset, std::size_t count, std::uint32_t seed) const
    {
        std::string text(reinterpret_cast<const char*>(bytes_ + offset), count);
        for (char& c : text) {
            seed = seed * 214013u + 2531011u;
            c = static_cast<char>(static_cast<std::uint8_t>(c) ^ ((seed >> 16) & 0xFF));
        }
        return text;
    }

    // A masked length and that many scrambled bytes at *at; false when cut
    // short or over `limit`.
    bool Text(std::size_t* at, std::uint32_t mask, std::uint32_t seedBase, std::uint32_t limit,
              std::string* text) const
    {
        if (!Has(*at, 4))
            return false;
        const std::uint32_t n = Little32(*at) ^ mask;
        if (n > limit || !Has(*at + 4, n))
            return false;
        *text = Descramble(*at + 4, n, n + seedBase);
        *at += 4 + std::size_t{n};
        return true;
    }

    void ReadEntries(std::size_t at, ReferenceArchive* archive) const
    {
        for (;;) {
            if (!Has(at, 4) || Descramble(at, 4, 3417) != "FILE")
                return;
            at += 4;
            ReferenceEntry e;
            archive->damaged = true;
            if (!Text(&at, 0x6E13, 27309, 263, &e.name) || !Text(&at, 0x5D71, 18753, 263, &e.second) ||
                !Has(at, 9))
                return;
            e.flag = bytes_[at];
            e.stored = Little32(at + 1) ^ 0x3C9E;
            e.content = Little32(at + 5) ^ 0x3C9E;
            e.dataOffset = at + 9;
            if (!Has(e.dataOffset, e.stored))
                return;
            archive->damaged = false;
            at = e.dataOffset + e.stored;
            archive->entries.push_back(e);
        }
    }

    const std::uint8_t* bytes_;
    std::size_t size_;
};

}  // namespace pivral::fuzz
