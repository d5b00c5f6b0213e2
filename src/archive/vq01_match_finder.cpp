#include "archive/vq01_match_finder.h"

#include <cstring>

#include "archive/vq01_decoder.h"

namespace pivral {
namespace {

unsigned HashBitsFor(std::uint32_t size)
{
    unsigned bits = 10;
    while (bits < 16 && (std::uint32_t{1} << bits) < size)
        ++bits;
    return bits;
}

}  // namespace

Vq01MatchFinder::Vq01MatchFinder(const std::uint8_t* data, std::uint32_t size,
                                 unsigned maxChainSteps)
    : data_(data),
      size_(size),
      maxChainSteps_(maxChainSteps),
      hashBits_(HashBitsFor(size)),
      head_(std::size_t{1} << hashBits_, 0),
      older_(kChainMask + 1, 0)
{
}

std::uint32_t Vq01MatchFinder::Hash(std::uint32_t position) const
{
    const std::uint32_t prefix = (std::uint32_t{data_[position]} << 16) |
                                 (std::uint32_t{data_[position + 1]} << 8) | data_[position + 2];
    return (prefix * 2654435761u) >> (32 - hashBits_);
}

std::uint32_t Vq01MatchFinder::MatchLength(std::uint32_t position, std::uint32_t distance,
                                           std::uint32_t limit) const
{
    const std::uint8_t* a = data_ + position;
    const std::uint8_t* b = a - distance;
    std::uint32_t length = 0;
    // Eight bytes at a time while they fit; the first differing word ends it.
    while (length + 8 <= limit) {
        std::uint64_t x, y;
        std::memcpy(&x, a + length, 8);
        std::memcpy(&y, b + length, 8);
        if (x != y)
            break;
        length += 8;
    }
    while (length < limit && a[length] == b[length])
        ++length;
    return length;
}

std::uint32_t Vq01MatchFinder::Longest(std::uint32_t position, std::uint32_t* distance)
{
    const std::uint32_t left = size_ - position;
    const std::uint32_t limit = left < vq01::kMaxMatch ? left : vq01::kMaxMatch;
    *distance = 0;
    if (limit < vq01::kMinMatch) {
        previousDistance_ = 0;
        return 0;
    }

    std::uint32_t best = 0;
    std::uint32_t bestDistance = 0;
    // The previous position's match, one byte on, is at least one shorter:
    // trying it first often ends the search at once in repetitive data.
    if (previousDistance_ != 0 && previousDistance_ <= position) {
        const std::uint32_t length = MatchLength(position, previousDistance_, limit);
        if (length >= vq01::kMinMatch) {
            best = length;
            bestDistance = previousDistance_;
        }
    }

    const std::uint32_t hash = Hash(position);
    std::uint32_t candidate = head_[hash];
    for (unsigned steps = 0; best < limit && candidate != 0 && steps < maxChainSteps_; ++steps) {
        const std::uint32_t earlier = candidate - 1;
        const std::uint32_t d = position - earlier;
        if (d > vq01::kMaxDistance)
            break;
        // Checking the byte just past the current best first rejects most
        // candidates that cannot improve on it.
        if (d >= vq01::kMinDistance && d != bestDistance &&
            data_[earlier + best] == data_[position + best]) {
            const std::uint32_t length = MatchLength(position, d, limit);
            if (length > best) {
                best = length;
                bestDistance = d;
            }
        }
        candidate = older_[earlier & kChainMask];
    }
    older_[position & kChainMask] = head_[hash];
    head_[hash] = position + 1;

    if (best < vq01::kMinMatch) {
        previousDistance_ = 0;
        return 0;
    }
    previousDistance_ = bestDistance;
    *distance = bestDistance;
    return best;
}

}  // namespace pivral
