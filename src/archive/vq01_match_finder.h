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
//   strings of the input seen so far, newest first. Each position is pushed
//   before it is searched; what a chain's head held before the push becomes
//   the position's link to older ones, so the link is also where its own
//   search starts. Walking a chain, skipping distances 1 and 2 (not codes)
//   and comparing bytes, the first position whose k bytes really equal ours
//   is the NEWEST usable occurrence: if it is beyond 8194, every other one is
//   too, and the walk stops. Hash collisions only cost steps; bytes are
//   always compared, never trusted to the hash.
// - Every position goes onto the chain for 3 bytes. A position whose first 3
//   bytes occur nowhere in the 8194 before it (almost every position of data
//   that does not repeat) is left off the chains for 4..18 until those 3
//   bytes come again; the first position to bring them puts it on, before
//   itself. Until then no later position shares even 3 bytes with it, so no
//   search can miss it; and it is then the only occurrence of its 3 bytes
//   since it (any other would have put it on), so only strings of other
//   bytes, sharing a bucket, can have been pushed onto its chains since:
//   it goes in after those, and every chain stays newest first. So on such
//   data a position costs one push and one walk of the 3-byte chain instead
//   of 16 pushes, and the chains are exactly those of pushing every position.
// - The search climbs k: a verified occurrence at distance d is extended to
//   its full length m, and the next question is k = m + 1. It stops when the
//   chain for k has no occurrence in the window (then nothing reaches k) or m
//   reaches the cap. The previous position's distance gives a free start:
//   its match, one byte on, is at least one shorter. Lengths therefore rise
//   by few steps per position, and most positions need one chain lookup,
//   usually one step long. The main cost is the 15 pushes per repeating
//   position, whatever the data: many strings sharing a short prefix make no
//   chain longer, since each length has its own. (Chains for fewer lengths,
//   each search walking the chain of the next shorter one, measured no faster
//   on text, and let an input make every search walk the whole window.)
// - Heads and links are positions, the links in a ring of the window's
//   nearest 8192 positions: about 1.6 MB whatever the input size. (Keeping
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
    static constexpr std::uint32_t kLongerCount = 15;  // k = 4..18
    // A bucket's heads and a position's links for 4..18 bytes, one slot
    // spare: 64 bytes, one cache line.
    static constexpr std::uint32_t kRowSize = 16;

    std::uint32_t LimitAt(std::uint32_t position) const;  // bytes a match there may take
    static std::uint32_t FarthestFrom(std::uint32_t position);  // how far back a match may start
    // Pushes the position onto the chain for three bytes and, unless those
    // are new in the window, onto the chains for 4..limit bytes; an earlier
    // occurrence of the three bytes that was left off those goes on first.
    // Returns how far back the three bytes occurred: `knownDistance` if it
    // is not 0 (a match of 3 or more there is known), else the newest
    // occurrence's distance, 0 if they are new.
    std::uint32_t Insert(std::uint32_t position, std::uint32_t limit, std::uint32_t knownDistance);
    // Pushes the position onto the chains for 4..limit bytes after any newer
    // entries there: for one left off them until now, and for the last
    // positions of the input.
    void PushLongerLengths(std::uint32_t position, std::uint32_t limit);
    // How far back, 1..8194, the first three bytes at `position` last
    // occurred; 0 if not in the window.
    std::uint32_t NewestThreeBytes(std::uint32_t position) const;
    // Some earlier position, 3..8194 back, whose first `length` bytes equal
    // those at `position` (the newest such), extended to its full match
    // length. Returns 0 if there is none.
    std::uint32_t NewestOccurrence(std::uint32_t position, std::uint32_t length,
                                   std::uint32_t* distance) const;

    const std::uint8_t* data_;
    std::uint32_t size_;
    // Bucket index bits, pre-multiplied by kRowSize; smaller tables for
    // small inputs: less to clear.
    std::uint32_t slotMask_;
    // heads_[bucket * kRowSize + k - 4]: the newest position + 1 on the
    // chain of k bytes that hash to that bucket, 0 = none. Interleaved, so
    // every k indexes one array.
    std::vector<std::uint32_t> heads_;
    // The same for three bytes, one head per bucket: small, because a
    // position whose three bytes are new, the common case on data that does
    // not repeat, touches nothing else.
    std::vector<std::uint32_t> threeHeads_;
    std::uint32_t ringMask_;  // a ring of positions, a power of two minus one
    // older_[(position & ringMask_) * kRowSize + k - 4], and for three bytes
    // threeOlder_[position & ringMask_]: the chain's next older position + 1,
    // what its head held before the position was pushed, so it is also where
    // the position's own search starts. Read only for positions inside the
    // ring's reach that are on that chain, which were written when pushed, so
    // they need no clearing.
    std::unique_ptr<std::uint32_t[]> older_;
    std::unique_ptr<std::uint32_t[]> threeOlder_;
    // Whether the position is on the chains for 4..18 bytes yet.
    std::unique_ptr<bool[]> onLongerChains_;
    std::uint32_t previousDistance_ = 0;
};

}  // namespace pivral
