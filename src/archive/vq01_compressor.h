#pragma once
// The compressor: the smallest VQ01 stream for its input, deterministic.
//
// Every literal costs 9 bits and every match 18, whatever its distance or
// length, so the cheapest parse needs only the longest match available at
// each position; a shortest-path pass from the end then picks, per position,
// a literal or a match of some length. The match finder (vq01_match_finder.h)
// finds that longest match exactly, so the parse is optimal for every input.
#include <cstdint>
#include <memory>
#include <vector>

namespace pivral {

// The codes chosen for an input, in 2 bytes per input byte: at each position
// where a code starts, distance is 0 for a literal, or the distance of the
// longest match there, whose length the bytes themselves tell
// (Vq01MatchLength). Entries at positions inside a match are meaningless.
struct Vq01Plan {
    std::unique_ptr<std::uint16_t[]> distance;
    std::uint64_t codeBits = 0;  // sum of the chosen codes' bits
};

// The length of the code the plan starts at `position`: 1 for a literal.
std::uint32_t PlannedCodeLength(const Vq01Plan& plan, const std::uint8_t* data, std::uint32_t size,
                                std::uint32_t position);

// Chooses the codes. False only when memory runs out.
bool PlanVq01(const std::uint8_t* data, std::uint32_t size, Vq01Plan* plan);

// Compresses `size` bytes into a complete stream (replacing *stream). False
// only when memory runs out.
bool CompressVq01(const std::uint8_t* data, std::uint32_t size, std::vector<std::uint8_t>* stream);

}  // namespace pivral
