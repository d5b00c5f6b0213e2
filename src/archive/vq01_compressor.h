#pragma once
// The compressor: the smallest VQ01 stream for its input, deterministic.
//
// Every literal costs 9 bits and every match 18, whatever its distance or
// length, so the cheapest parse needs only the longest match available at
// each position; a shortest-path pass from the end then picks, per position,
// a literal or a match of some length. The match finder (vq01_match_finder.h)
// finds that longest match exactly, so the parse is optimal for every input.
#include <cstdint>
#include <vector>

namespace pivral {

// The codes chosen for an input: at each position where a code starts,
// codeLength is 1 for a literal or the match length (3..18), and distance
// the match distance. Entries at positions inside a match are meaningless.
struct Vq01Plan {
    std::vector<std::uint8_t> codeLength;
    std::vector<std::uint16_t> distance;
    std::uint64_t codeBits = 0;  // sum of the chosen codes' bits
};

// Chooses the codes. False only when memory runs out.
bool PlanVq01(const std::uint8_t* data, std::uint32_t size, Vq01Plan* plan);

// Compresses `size` bytes into a complete stream (replacing *stream). False
// only when memory runs out.
bool CompressVq01(const std::uint8_t* data, std::uint32_t size, std::vector<std::uint8_t>* stream);

}  // namespace pivral
