#pragma once
// A match finder for one block of positions of a longer input, started just
// far enough before the block to see every match a position in it can take.
// Blocks can then be searched on their own, each on any thread: every
// position gets its longest match, and the same answer whichever thread
// searched its block.
#include <cstdint>

#include "archive/vq01_match_finder.h"

namespace pivral {

class Vq01BlockFinder {
public:
    // Searches the positions before `first` that the window of its first
    // position reaches, so that the first call can be for `first`. May throw
    // std::bad_alloc.
    Vq01BlockFinder(const std::uint8_t* data, std::uint32_t size, std::uint32_t first);

    // As Vq01MatchFinder::Longest, for every position from `first` on, in
    // order.
    std::uint32_t Longest(std::uint32_t position, std::uint32_t* distance)
    {
        return finder_.Longest(position - start_, distance);
    }

private:
    std::uint32_t start_;  // where the finder starts: the window before the block
    Vq01MatchFinder finder_;
};

// The longest match and its distance at each position of data[first..first +
// count), into lengths[0..count) and distances[0..count). May throw
// std::bad_alloc.
void FindVq01BlockMatches(const std::uint8_t* data, std::uint32_t size, std::uint32_t first, std::uint32_t count,
                          std::uint8_t* lengths, std::uint16_t* distances);

}  // namespace pivral
