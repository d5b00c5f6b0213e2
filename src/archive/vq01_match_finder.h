#pragma once
// Finds, position by position, the longest earlier match a VQ01 code can
// express: distance 3..8194, length 3..18, not past the end of the input.
//
// Why the longest match is all the compressor needs, and why this finder
// always finds it:
//
// - Every match costs 18 bits whatever its distance and length. A match of
//   length L at distance d implies matches of every length 3..L at d, so the
//   longest length at a position, with any distance that reaches it, stands
//   for every match that position offers.
// - "Some k-byte string starting at an earlier position p - d, 3 <= d <= 8194,
//   equals the k bytes at p" is true for k = 3..L and false above L: a longer
//   match contains every shorter one at the same distance. So the longest
//   length is the largest k for which such an occurrence exists.
// - For each k = 3..18 there is a table of hash chains over the k-byte
//   strings of the input seen so far. Each position is pushed onto all 16
//   chains before it is searched; what a chain's head held before the push
//   becomes the position's link to older ones, so the link is also where its
//   own search starts. A chain holds every earlier position whose k bytes
//   have that hash, newest first. Walking it, skipping distances 1 and 2
//   (not codes) and comparing bytes, the first position whose k bytes really
//   equal ours is the NEWEST usable occurrence: if it is beyond 8194, every
//   other one is too, and the walk stops. Hash collisions only cost steps;
//   bytes are always compared, never trusted to the hash.
// - The search climbs k: a verified occurrence at distance d is extended to
//   its full length m, and the next question is k = m + 1. It stops when the
//   chain for k has no occurrence in the window (then nothing reaches k) or m
//   reaches the cap. The previous position's distance gives a free start:
//   its match, one byte on, is at least one shorter. Lengths therefore rise
//   by few steps per position, and most positions need one chain lookup,
//   usually one step long. The main cost is the 16 pushes per position,
//   whatever the data: many strings sharing a short prefix make no chain
//   longer, since each length has its own. (Chains for fewer lengths, each
//   search walking the chain of the next shorter one, measured no faster on
//   text, and let an input make every search walk the whole window.)
// - Heads and links are positions, the links in a ring of the window's
//   nearest 8192 positions: about 1.5 MB whatever the input size. (Keeping
//   16 bits of each halves that, but an entry more than 65536 back then
//   reads as a nearer one, and checking those false candidates made
//   searches three times as long on binary data.)
#include <cstdint>
#include <memory>
#include <vector>

namespace pivral {

// The length of the match at `distance` back from `position`: how many bytes
// (at most 18, not past the end) equal those `distance` bytes earlier.
std::uint32_t Vq01MatchLength(const std::uint8_t* data, std::uint32_t size, std::uint32_t position,
                              std::uint32_t distance);

class Vq01MatchFinder {
public:
    // May throw std::bad_alloc; the compressor catches it at its boundary.
    Vq01MatchFinder(const std::uint8_t* data, std::uint32_t size);

    // Must be called for every position in increasing order. Returns the
    // longest match length (0 if under 3) and a distance that reaches it; the
    // distance depends on the input only.
    std::uint32_t Longest(std::uint32_t position, std::uint32_t* distance);

private:
    static constexpr std::uint32_t kLengthCount = 16;  // k = 3..18

    // Pushes the position onto the chain of each k = 3..limit.
    void Insert(std::uint32_t position, std::uint32_t limit);
    // Some earlier position, 3..8194 back, whose first `length` bytes equal
    // those at `position` (the newest such), extended to its full match
    // length. Returns 0 if there is none.
    std::uint32_t NewestOccurrence(std::uint32_t position, std::uint32_t length,
                                   std::uint32_t* distance) const;

    const std::uint8_t* data_;
    std::uint32_t size_;
    // Bucket index bits, pre-multiplied by 16; smaller tables for small
    // inputs: less to clear.
    std::uint32_t slotMask_;
    // heads_[bucket * 16 + k - 3]: the newest position + 1 whose k bytes hash
    // to that bucket, 0 = none. Interleaved, so every k indexes one array.
    std::vector<std::uint32_t> heads_;
    std::uint32_t ringMask_;  // a ring of positions, a power of two minus one
    // older_[(position & ringMask_) * 16 + k - 3]: the chain's next older
    // position + 1, what heads_ held before the position was pushed: so it
    // is also where the position's own search starts. Read only for positions inside the ring's reach, which were
    // written when pushed, so it needs no clearing.
    std::unique_ptr<std::uint32_t[]> older_;
    std::uint32_t previousDistance_ = 0;
};

}  // namespace pivral
