// pivralc's --list entry walker on entry lists: the input is everything after
// a valid archive header, so every execution reaches the walk itself. The
// listing must match the reference reader's entries, end in damage at the
// same entry, and print only printable text.
#include <cstdint>
#include <vector>

#include "fuzz_scratch.h"
#include "listing_check.h"
#include "reference_archive.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    // Signature, version 1, header length 0 (masked): the entries follow.
    static const std::uint8_t kHeader[] = {0x5E, 0x17, 0xC2, 0x09, 0xD4, 0x7B, 0x31, 0xE8, 0xA6, 0x0F, 0x9C,
                                           0x52, 0x3B, 0xE1, 0x74, 0xCD, 0x01, 0x7D, 0xB2, 0x00, 0x00};
    static pivral::fuzz::MemoryFile file;
    static std::vector<std::uint8_t> bytes;
    bytes.assign(kHeader, kHeader + sizeof kHeader);
    bytes.insert(bytes.end(), data, data + size);
    bytes.insert(bytes.end(), {0, 0, 0, 0});  // trailer: the archive starts at 0
    file.Write(bytes.data(), bytes.size());

    const pivral::fuzz::ReferenceArchive expected =
        pivral::fuzz::ReferenceReader(bytes.data(), bytes.size()).Read();
    PIVRAL_REQUIRE(expected.openResult == pivral::fuzz::RefOk);
    pivral::fuzz::CheckListing(file.path(), expected);
    return 0;
}
