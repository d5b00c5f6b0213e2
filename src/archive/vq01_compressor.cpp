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
    Vq01MatchFinder finder(data, size, kMaxChainSteps);
    for (std::uint32_t i = 0; i < size; ++i) {
        std::uint32_t distance = 0;
        plan->codeLength[i] = static_cast<std::uint8_t>(finder.Longest(i, &distance));
        plan->distance[i] = static_cast<std::uint16_t>(distance);
    }

    // Shortest path from the end: cost[i] is the fewest bits that encode
    // data[i..size). A match of any length up to the longest is available at
    // the same distance, so each length is tried. Costs of the next 18
    // positions are all a step needs, kept in a ring.
    constexpr std::uint32_t kRing = 32;
    std::uint64_t cost[kRing] = {};
    for (std::uint32_t i = size; i-- > 0;) {
        std::uint64_t best = vq01::kLiteralBits + cost[(i + 1) % kRing];
        std::uint8_t choice = 1;
        for (std::uint32_t length = plan->codeLength[i]; length >= vq01::kMinMatch; --length) {
            const std::uint64_t viaMatch = vq01::kMatchBits + cost[(i + length) % kRing];
            // Ties go to the longer match: fewer codes decode faster.
            if (viaMatch < best || (viaMatch == best && choice == 1)) {
                best = viaMatch;
                choice = static_cast<std::uint8_t>(length);
            }
        }
        cost[i % kRing] = best;
        plan->codeLength[i] = choice;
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
