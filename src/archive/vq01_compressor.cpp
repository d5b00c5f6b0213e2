#include "archive/vq01_compressor.h"

#include <new>

#include "archive/vq01_decoder.h"
#include "archive/vq01_match_finder.h"
#include "archive/vq01_stream_writer.h"

namespace pivral {
namespace {

void PlanOrThrow(const std::uint8_t* data, std::uint32_t size, Vq01Plan* plan)
{
    // Every entry is written by the first pass: no zeroing needed.
    plan->distance.reset(new std::uint16_t[size == 0 ? 1 : size]);
    std::uint16_t* const distance = plan->distance.get();
    Vq01MatchFinder finder(data, size);
    for (std::uint32_t i = 0; i < size; ++i) {
        std::uint32_t d = 0;
        finder.Longest(i, &d);
        distance[i] = static_cast<std::uint16_t>(d);
    }

    // Shortest path from the end: cost[i] is the fewest bits that encode
    // data[i..size). cost never rises with i: dropping the first byte of an
    // encoding of data[i..size) shortens its first code (a literal goes, a
    // match loses a byte and stays a match, or one of three bytes becomes two
    // literals of the same 18 bits). So of the matches at i, all at the
    // longest match's distance, the longest lands on the cheapest cost and
    // is the only one worth trying; on a tie it wins over the literal, as
    // fewer codes decode faster. Its length is read back from the bytes at
    // the stored distance, which is cheaper in memory than keeping it.
    // Costs of the next 18 positions are all a step needs, kept in a ring.
    constexpr std::uint32_t kRing = 32;
    std::uint64_t cost[kRing] = {};
    for (std::uint32_t i = size; i-- > 0;) {
        const std::uint64_t viaLiteral = vq01::kLiteralBits + cost[(i + 1) % kRing];
        if (distance[i] != 0) {
            const std::uint32_t longest = Vq01MatchLength(data, size, i, distance[i]);
            const std::uint64_t viaMatch = vq01::kMatchBits + cost[(i + longest) % kRing];
            if (viaMatch <= viaLiteral) {
                cost[i % kRing] = viaMatch;
                continue;  // distance[i] already names the match
            }
        }
        cost[i % kRing] = viaLiteral;
        distance[i] = 0;
    }
    plan->codeBits = size == 0 ? 0 : cost[0];
}

}  // namespace

std::uint32_t PlannedCodeLength(const Vq01Plan& plan, const std::uint8_t* data, std::uint32_t size,
                                std::uint32_t position)
{
    const std::uint32_t distance = plan.distance[position];
    return distance == 0 ? 1 : Vq01MatchLength(data, size, position, distance);
}

bool PlanVq01(const std::uint8_t* data, std::uint32_t size, Vq01Plan* plan)
{
    try {
        PlanOrThrow(data, size, plan);
        return true;
    } catch (const std::bad_alloc&) {
        return false;
    }
}

bool CompressVq01(const std::uint8_t* data, std::uint32_t size, std::vector<std::uint8_t>* stream)
{
    try {
        Vq01Plan plan;
        PlanOrThrow(data, size, &plan);
        stream->clear();
        stream->reserve(static_cast<std::size_t>(Vq01StreamWriter::StreamSize(plan.codeBits)));
        Vq01StreamWriter writer(size, stream);
        for (std::uint32_t i = 0; i < size;) {
            const std::uint32_t length = PlannedCodeLength(plan, data, size, i);
            if (length == 1)
                writer.Literal(data[i]);
            else
                writer.Match(plan.distance[i], length);
            i += length;
        }
        writer.Finish();
        return true;
    } catch (const std::bad_alloc&) {
        return false;
    }
}

}  // namespace pivral
