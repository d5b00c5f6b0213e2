#pragma once
// The compressor: the smallest VQ01 stream for its input, deterministic. The
// codes are chosen by vq01_parser.h, which explains why they are the fewest
// bits possible.
#include <cstdint>
#include <vector>

#include "archive/vq01_parser.h"

namespace pivral {

// The codes chosen for an input, in order (a literal has length 1), and
// their total bits.
struct Vq01Plan {
    std::vector<Vq01Code> codes;
    std::uint64_t codeBits = 0;
};

// Chooses the codes. False only when memory runs out.
bool PlanVq01(const std::uint8_t* data, std::uint32_t size, Vq01Plan* plan);

// Compresses `size` bytes into a complete stream (replacing *stream). False
// only when memory runs out.
bool CompressVq01(const std::uint8_t* data, std::uint32_t size, std::vector<std::uint8_t>* stream);

}  // namespace pivral
