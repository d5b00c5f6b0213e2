#pragma once
// Finds, position by position, the longest earlier match a VQ01 code can
// express: distance 3..8194, length 3..18, not past the end of the input.
#include <cstdint>
#include <vector>

namespace pivral {

class Vq01MatchFinder {
public:
    // May throw std::bad_alloc; the compressor catches it at its boundary.
    Vq01MatchFinder(const std::uint8_t* data, std::uint32_t size, unsigned maxChainSteps);

    // Must be called for every position in increasing order. Returns the
    // longest match length (0 if under 3) and its distance; of equally long
    // matches the first one tried wins, so the result depends on the input only.
    std::uint32_t Longest(std::uint32_t position, std::uint32_t* distance);

private:
    static constexpr std::uint32_t kChainMask = 16383;  // a power of two above 8194

    std::uint32_t Hash(std::uint32_t position) const;
    std::uint32_t MatchLength(std::uint32_t position, std::uint32_t distance,
                              std::uint32_t limit) const;

    const std::uint8_t* data_;
    std::uint32_t size_;
    unsigned maxChainSteps_;
    unsigned hashBits_;  // smaller tables for small inputs: less to clear
    std::vector<std::uint32_t> head_;   // per hash: newest position + 1, 0 = none
    std::vector<std::uint32_t> older_;  // per position (mod window): next older position + 1
    std::uint32_t previousDistance_ = 0;
};

}  // namespace pivral
