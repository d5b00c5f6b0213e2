#pragma once
// Chooses the cheapest VQ01 codes for an input, front to back, handing each
// code out as soon as it is certain, so that the working memory does not grow
// with the input.
//
// Why the result is the fewest bits possible:
//
// - Every literal costs 9 bits and every match 18, whatever its distance and
//   length, and a match of length L at some distance implies matches of every
//   length 3..L there. So the longest match at each position (the match
//   finder's answer) stands for every match that position offers.
// - cost[j], the fewest bits that encode data[0..j), is a shortest path over
//   the positions: j is reached by a literal from j - 1 or by a match from
//   some i with 3 <= j - i <= longest[i]. Each position remembers the step
//   that reaches it on its cheapest path; the cheapest encoding of the whole
//   input is the path that the steps trace back from the end.
// - Before position j is decided, every later path still passes through one
//   of the positions j - 17..j (no code is longer than 18). So once the
//   paths traced back from all of those meet in one position, the part of the
//   path before that meeting point is the same whatever comes next: those
//   codes are final and are handed out.
// - The cheapest such point to find is one that no match found so far
//   crosses: every path passes through it. That is checked at every position
//   at no cost; on data without repeats it is every position, whose literal
//   then goes out (with the rest of the run) without any bookkeeping, and on
//   text it ends most stretches of undecided positions. Where matches keep
//   crossing, the paths are walked back from j - 17..j instead, after a few
//   hundred positions and then at growing intervals (a walk costs the
//   positions it passes). Among equally cheap steps the one from the latest
//   position is taken (a literal before a match), which makes the paths meet
//   within a few hundred positions on text, random data and long runs.
// - On a short pattern repeated without change two equally cheap parses,
//   their matches starting at different offsets, can run side by side to the
//   end; then the undecided positions are kept until the input ends, so the
//   result stays exact and only the memory grows. The latest 4096 positions
//   are kept in a window, 3 bytes each, where they are cheap to write and
//   read; only the older part of a longer stretch moves to the compact
//   vq01_undecided_positions.h, about a byte each.
// - The matches of 256 positions are found before any of them is parsed, so
//   that parsing runs without calls, its state in registers.
#include <cstddef>
#include <cstdint>

namespace pivral {

// A match of `length` bytes from `distance` back, or, with distance 0,
// `length` literals: the bytes from `position` on.
struct Vq01Code {
    std::uint32_t position;
    std::uint32_t distance;
    std::uint32_t length;
};

class Vq01CodeSink {
public:
    // The next `count` codes, in order. Handed out in batches: one call per
    // code cost as much as choosing it.
    virtual void Codes(const Vq01Code* codes, std::size_t count) = 0;

protected:
    ~Vq01CodeSink() = default;
};

// Hands the cheapest codes for data[0..size) to `sink` in order and returns
// their total bits. May throw std::bad_alloc.
std::uint64_t ParseVq01(const std::uint8_t* data, std::uint32_t size, Vq01CodeSink& sink);

}  // namespace pivral
