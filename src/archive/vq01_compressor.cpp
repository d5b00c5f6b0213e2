#include "archive/vq01_compressor.h"

#include <new>

#include "archive/vq01_decoder.h"
#include "archive/vq01_match_finder.h"
#include "archive/vq01_stream_writer.h"

namespace pivral {
namespace {

void PlanOrThrow(const std::uint8_t* data, std::uint32_t size, Vq01Plan* plan)
{
    plan->codeLength.assign(size, 1);
    plan->distance.assign(size, 0);
    Vq01MatchFinder finder(data, size);
    for (std::uint32_t i = 0; i < size; ++i) {
        std::uint32_t distance = 0;
        plan->codeLength[i] = static_cast<std::uint8_t>(finder.Longest(i, &distance));
        plan->distance[i] = static_cast<std::uint16_t>(distance);
    }

    // Shortest path from the end: cost[i] is the fewest bits that encode
    // data[i..size). cost never rises with i: dropping the first byte of an
    // encoding of data[i..size) shortens its first code (a literal goes, a
    // match loses a byte and stays a match, or one of three bytes becomes two
    // literals of the same 18 bits). So of the matches at i, all at the
    // longest match's distance, the longest lands on the cheapest cost and
    // is the only one worth trying; on a tie it wins over the literal, as
    // fewer codes decode faster. Costs of the next 18 positions are all a
    // step needs, kept in a ring.
    constexpr std::uint32_t kRing = 32;
    std::uint64_t cost[kRing] = {};
    for (std::uint32_t i = size; i-- > 0;) {
        const std::uint64_t viaLiteral = vq01::kLiteralBits + cost[(i + 1) % kRing];
        const std::uint32_t longest = plan->codeLength[i];
        if (longest >= vq01::kMinMatch) {
            const std::uint64_t viaMatch = vq01::kMatchBits + cost[(i + longest) % kRing];
            if (viaMatch <= viaLiteral) {
                cost[i % kRing] = viaMatch;
                continue;  // codeLength[i] already holds the match length
            }
        }
        cost[i % kRing] = viaLiteral;
        plan->codeLength[i] = 1;
    }
    plan->codeBits = size == 0 ? 0 : cost[0];
}

}  // namespace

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
            const std::uint32_t length = plan.codeLength[i];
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
