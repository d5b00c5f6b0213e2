#pragma once
// A second VQ01 decoder, written for the fuzzers' oracles as plainly as the
// format reads: one bit at a time from 16-bit big-endian units, one byte at a
// time into the output, every field checked where it is used. It shares no
// code with the product's decoder, so a fault in one shows as a difference.
#include <cstddef>
#include <cstdint>
#include <vector>

namespace pivral::fuzz {

class ReferenceBitReader {
public:
    ReferenceBitReader(const std::uint8_t* bytes, std::size_t size) : bytes_(bytes), units_(size / 2) {}

    // The next n bits, first bit most significant; false once the whole
    // units run out.
    bool Read(unsigned n, std::uint32_t* value)
    {
        *value = 0;
        for (unsigned i = 0; i < n; ++i) {
            if (bit_ == 16 * units_)
                return false;
            const std::size_t unit = bit_ / 16;
            const unsigned word = (unsigned{bytes_[2 * unit]} << 8) | bytes_[2 * unit + 1];
            *value = (*value << 1) | ((word >> (15 - bit_ % 16)) & 1);
            ++bit_;
        }
        return true;
    }

private:
    const std::uint8_t* bytes_;
    std::size_t units_;
    std::size_t bit_ = 0;
};

// Decodes a whole stream whose content size must equal `expectedSize`.
// False for a bad magic, another size, a distance before the start, a match
// past the end or input that ends before the codes do.
inline bool ReferenceDecode(const std::uint8_t* stream, std::size_t size, std::uint32_t expectedSize,
                            std::vector<std::uint8_t>* content)
{
    content->clear();
    ReferenceBitReader bits(stream, size);
    const char magic[4] = {'V', 'Q', '0', '1'};
    for (char expected : magic) {
        std::uint32_t byte = 0;
        if (!bits.Read(8, &byte) || byte != static_cast<std::uint8_t>(expected))
            return false;
    }
    std::uint32_t high = 0, low = 0;
    if (!bits.Read(16, &high) || !bits.Read(16, &low) || ((high << 16) | low) != expectedSize)
        return false;
    content->reserve(expectedSize);
    while (content->size() < expectedSize) {
        std::uint32_t isMatch = 0, value = 0;
        if (!bits.Read(1, &isMatch))
            return false;
        if (isMatch == 0) {
            if (!bits.Read(8, &value))
                return false;
            content->push_back(static_cast<std::uint8_t>(value));
            continue;
        }
        std::uint32_t distanceCode = 0, lengthCode = 0;
        if (!bits.Read(13, &distanceCode) || !bits.Read(4, &lengthCode))
            return false;
        const std::size_t distance = distanceCode + 3, length = lengthCode + 3;
        if (distance > content->size() || content->size() + length > expectedSize)
            return false;
        for (std::size_t i = 0; i < length; ++i)
            content->push_back((*content)[content->size() - distance]);
    }
    return true;
}

}  // namespace pivral::fuzz
