#pragma once
// Constants of the archive layout shared by the reader and the writer. The
// byte layout itself is drawn above the parser in script_archive.cpp.
#include <cstdint>

namespace pivral::archive_format {

// Bytes at the archive offset, in file order.
inline constexpr std::uint8_t kSignature[16] = {
    0x5E, 0x17, 0xC2, 0x09, 0xD4, 0x7B, 0x31, 0xE8,
    0xA6, 0x0F, 0x9C, 0x52, 0x3B, 0xE1, 0x74, 0xCD};
inline constexpr std::uint8_t kVersion = 1;

// Masks XORed into the 32-bit length fields. Only the low 16 bits change.
inline constexpr std::uint32_t kHeaderLengthMask = 0xB27D;
inline constexpr std::uint32_t kNameLengthMask = 0x6E13;
inline constexpr std::uint32_t kSecondLengthMask = 0x5D71;
inline constexpr std::uint32_t kSizeMask = 0x3C9E;

// Keystream seeds; the length-based ones add the field's length.
inline constexpr std::uint32_t kHeaderSeedBase = 36912;
inline constexpr std::uint32_t kTagSeed = 3417;
inline constexpr std::uint32_t kNameSeedBase = 27309;
inline constexpr std::uint32_t kSecondSeedBase = 18753;
inline constexpr std::uint32_t kDataSeedBase = 7193;  // added to the header sum

inline constexpr char kEntryTag[4] = {'F', 'I', 'L', 'E'};
inline constexpr std::uint8_t kFlagCompressed = 1;
inline constexpr std::uint8_t kFlagStored = 0;

// Longest texts the runner keeps (its buffers are one byte larger for the
// terminator). Longer fields mark a damaged archive.
inline constexpr std::uint32_t kMaxHeaderText = 259;
inline constexpr std::uint32_t kMaxName = 263;
inline constexpr std::uint32_t kMaxSecondString = 263;

inline constexpr std::uint32_t kTrailerSize = 4;
// Signature, version and header length.
inline constexpr std::uint32_t kHeaderFixedSize = 16 + 1 + 4;
// Flag, stored size and content size after an entry's second string.
inline constexpr std::uint32_t kEntrySizeFields = 1 + 4 + 4;

}  // namespace pivral::archive_format
