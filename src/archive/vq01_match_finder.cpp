#include "archive/vq01_match_finder.h"

#include <cstring>
#include <utility>

#include "archive/vq01_decoder.h"

namespace pivral {
namespace {

static_assert(vq01::kMaxMatch - vq01::kMinMatch + 1 == 16, "one chain per match length");

constexpr unsigned kMaxBucketBits = 14;

unsigned BucketBitsFor(std::uint32_t size)
{
    unsigned bits = 8;
    while (bits < kMaxBucketBits && (std::uint32_t{1} << bits) < size)
        ++bits;
    return bits;
}

// A ring of positions' links: the window's 8192 nearest positions, or the
// whole input if it is smaller. The two farthest window positions, 8193 and
// 8194 back, share slots with the newest ones; the search handles them.
std::uint32_t RingMaskFor(std::uint32_t size)
{
    std::uint32_t ring = 1;
    while (ring < vq01::kMaxDistance - 2 && ring < size)
        ring <<= 1;
    return ring - 1;
}

std::uint64_t Load64(const std::uint8_t* p)
{
    std::uint64_t value;
    std::memcpy(&value, p, sizeof value);
    return value;
}

std::uint64_t Load16(const std::uint8_t* p)
{
    std::uint16_t value;
    std::memcpy(&value, p, sizeof value);
    return value;
}

// The low `bytes` bytes (1..8) of a word as loaded from memory.
std::uint64_t LowBytes(std::uint64_t word, std::uint32_t bytes)
{
    return bytes >= 8 ? word : word & ((std::uint64_t{1} << (8 * bytes)) - 1);
}

// Index of the first differing byte of two unequal words loaded from memory.
std::uint32_t FirstDifferingByte(std::uint64_t a, std::uint64_t b)
{
#if defined(__GNUC__) && defined(__BYTE_ORDER__) && __BYTE_ORDER__ == __ORDER_LITTLE_ENDIAN__
    return static_cast<std::uint32_t>(__builtin_ctzll(a ^ b)) / 8;
#else
    std::uint8_t x[8], y[8];
    std::memcpy(x, &a, 8);
    std::memcpy(y, &b, 8);
    std::uint32_t i = 0;
    while (x[i] == y[i])
        ++i;
    return i;
#endif
}

constexpr std::uint64_t kMixFirst = 0x9E3779B97F4A7C15u;
constexpr std::uint64_t kMixSecond = 0xC2B2AE3D27D4EB4Fu;
constexpr std::uint64_t kMixBucket = 0xD6E8FEB86659FD93u;

// The slot in an interleaved table (bucket * 16) of a hashed key: the
// hash's top bits, under `mask`.
std::uint32_t BucketSlot(std::uint64_t key, std::uint32_t mask)
{
    return static_cast<std::uint32_t>((key * kMixBucket) >> (64 - kMaxBucketBits - 4)) & mask;
}

// The first 18 bytes at a position, as words, ready to hash any prefix of
// them: a multiplicative hash of the prefix's bytes, one multiply per prefix.
struct Prefixes {
    explicit Prefixes(const std::uint8_t* bytes)
        : first(Load64(bytes)),
          second(Load64(bytes + 8)),
          third(Load16(bytes + 16)),
          firstMixed(first * kMixFirst),
          firstTwoMixed(firstMixed ^ (second * kMixSecond))
    {
    }

    // Index of the first `length` (3..18) bytes' bucket in the interleaved
    // head table (bucket * 16): the hash's top bits, under `mask`.
    std::uint32_t Slot(std::uint32_t length, std::uint32_t mask) const
    {
        std::uint64_t key;
        if (length <= 8)
            key = LowBytes(first, length);
        else if (length <= 16)
            key = firstMixed ^ LowBytes(second, length - 8);
        else
            key = firstTwoMixed ^ LowBytes(third, length - 16);
        return BucketSlot(key, mask);
    }

    std::uint64_t first, second, third, firstMixed, firstTwoMixed;
};

// Calls `use(index, slot)` for each prefix length 4..18 (index = length - 4)
// with the slot of its bucket. Spelled out per length so that each hash has a
// constant length: pushing onto these chains runs for most positions of most
// inputs and dominates the finder's time.
template <class Use, std::size_t... kIndex>
void ForEachLongerSlot(const Prefixes& prefixes, std::uint32_t mask, const Use& use,
                       std::index_sequence<kIndex...>)
{
    (use(std::uint32_t{kIndex}, prefixes.Slot(kIndex + vq01::kMinMatch + 1, mask)), ...);
}

// Walks a chain of positions + 1 (0 = none), newest first, from `next`:
// `links[(p & ringMask) * stride]` is the entry after p. Returns the first
// nonzero `found(distance)` of an entry at most `farthest` back, or 0.
// Links are read only inside the ring: the link of a position 8192 or more
// back shares its slot with a newer one's. Once the chain leaves the ring,
// the one or two window positions left are tried directly; only there can
// an entry of the chain be.
template <class Found>
std::uint32_t WalkChain(std::uint32_t position, std::uint32_t next, const std::uint32_t* links,
                        std::uint32_t stride, std::uint32_t ringMask, std::uint32_t farthest, const Found& found)
{
    const std::uint32_t inRing = farthest < ringMask ? farthest : ringMask;
    std::uint32_t d = position + 1 - next;
    for (; d <= inRing; d = position + 1 - next) {
        if (const std::uint32_t value = found(d))
            return value;
        next = links[((position - d) & ringMask) * stride];
    }
    for (; d <= farthest; ++d) {
        if (const std::uint32_t value = found(d))
            return value;
    }
    return 0;
}

}  // namespace

Vq01MatchFinder::Vq01MatchFinder(const std::uint8_t* data, std::uint32_t size)
    : data_(data),
      size_(size),
      slotMask_(((std::uint32_t{1} << BucketBitsFor(size)) - 1) * kRowSize),
      heads_(std::size_t{slotMask_} + kRowSize, 0),
      threeHeads_(std::size_t{slotMask_} / kRowSize + 1, 0),
      ringMask_(RingMaskFor(size)),
      older_(new std::uint32_t[(std::size_t{ringMask_} + 1) * kRowSize]),
      threeOlder_(new std::uint32_t[std::size_t{ringMask_} + 1]),
      onLongerChains_(new bool[std::size_t{ringMask_} + 1])
{
}

std::uint32_t Vq01MatchLength(const std::uint8_t* data, std::uint32_t size, std::uint32_t position,
                              std::uint32_t distance)
{
    const std::uint32_t left = size - position;
    const std::uint32_t limit = left < vq01::kMaxMatch ? left : vq01::kMaxMatch;
    const std::uint8_t* a = data + position;
    const std::uint8_t* b = a - distance;
    if (limit == vq01::kMaxMatch) {
        // The common case, spelled out: two words and two bytes.
        const std::uint64_t x0 = Load64(a), y0 = Load64(b);
        if (x0 != y0)
            return FirstDifferingByte(x0, y0);
        const std::uint64_t x1 = Load64(a + 8), y1 = Load64(b + 8);
        if (x1 != y1)
            return 8 + FirstDifferingByte(x1, y1);
        if (a[16] != b[16])
            return 16;
        return a[17] != b[17] ? 17 : 18;
    }
    std::uint32_t length = 0;
    while (length + 8 <= limit) {
        const std::uint64_t x = Load64(a + length);
        const std::uint64_t y = Load64(b + length);
        if (x != y)
            return length + FirstDifferingByte(x, y);
        length += 8;
    }
    while (length < limit && a[length] == b[length])
        ++length;
    return length;
}

std::uint32_t Vq01MatchFinder::FarthestFrom(std::uint32_t position)
{
    return position < vq01::kMaxDistance ? position : vq01::kMaxDistance;
}

std::uint32_t Vq01MatchFinder::LimitAt(std::uint32_t position) const
{
    const std::uint32_t left = size_ - position;
    return left < vq01::kMaxMatch ? left : vq01::kMaxMatch;
}

std::uint32_t Vq01MatchFinder::Insert(std::uint32_t position, std::uint32_t limit, std::uint32_t knownDistance)
{
    const std::uint8_t* bytes = data_ + position;
    const std::uint32_t ring = position & ringMask_;
    const std::uint64_t threeBytes = bytes[0] | std::uint32_t{bytes[1]} << 8 | std::uint32_t{bytes[2]} << 16;
    std::uint32_t& threeHead = threeHeads_[BucketSlot(threeBytes, slotMask_) / kRowSize];
    threeOlder_[ring] = threeHead;
    threeHead = position + 1;

    // An occurrence of the three bytes left off the longer chains is the
    // newest one, so a known match is it if any is.
    const std::uint32_t seen = knownDistance != 0 ? knownDistance : NewestThreeBytes(position);
    onLongerChains_[ring] = seen != 0;
    if (seen == 0)
        return 0;  // left off the longer chains until its bytes come again
    if (seen <= ringMask_ && !onLongerChains_[(position - seen) & ringMask_])
        PushLongerLengths(position - seen, LimitAt(position - seen));
    if (limit < vq01::kMaxMatch) {
        PushLongerLengths(position, limit);
        return seen;
    }
    // Nothing newer is on any chain: the position goes on at the heads,
    // without PushLongerLengths' look for newer entries.
    std::uint32_t* older = &older_[ring * kRowSize];
    ForEachLongerSlot(
        Prefixes(bytes), slotMask_,
        [&](std::uint32_t index, std::uint32_t slot) {
            std::uint32_t& head = heads_[slot + index];
            older[index] = head;
            head = position + 1;
        },
        std::make_index_sequence<kLongerCount>());
    return seen;
}

void Vq01MatchFinder::PushLongerLengths(std::uint32_t position, std::uint32_t limit)
{
    onLongerChains_[position & ringMask_] = true;
    std::uint32_t* older = &older_[(position & ringMask_) * kRowSize];
    // Only strings of other bytes, sharing a bucket, can have been pushed
    // since the position: it goes in after those, so that every chain stays
    // newest first.
    const auto push = [&](std::uint32_t index, std::uint32_t slot) {
        std::uint32_t* link = &heads_[slot + index];
        while (*link > position + 1)
            link = &older_[((*link - 1) & ringMask_) * kRowSize + index];
        older[index] = *link;
        *link = position + 1;
    };
    if (limit == vq01::kMaxMatch) {
        ForEachLongerSlot(Prefixes(data_ + position), slotMask_, push, std::make_index_sequence<kLongerCount>());
        return;
    }
    // Near the end: hash from a zero-padded copy, so that no word is read
    // past the input, and only the prefixes that fit.
    std::uint8_t padded[vq01::kMaxMatch] = {};
    std::memcpy(padded, data_ + position, limit);
    const Prefixes prefixes(padded);
    for (std::uint32_t length = vq01::kMinMatch + 1; length <= limit; ++length)
        push(length - (vq01::kMinMatch + 1), prefixes.Slot(length, slotMask_));
}

std::uint32_t Vq01MatchFinder::NewestThreeBytes(std::uint32_t position) const
{
    const std::uint8_t* bytes = data_ + position;
    const auto sameAt = [&](std::uint32_t d) -> std::uint32_t {
        const std::uint8_t* earlier = bytes - d;
        return bytes[0] == earlier[0] && bytes[1] == earlier[1] && bytes[2] == earlier[2] ? d : 0;
    };
    return WalkChain(position, threeOlder_[position & ringMask_], threeOlder_.get(), 1, ringMask_,
                     FarthestFrom(position), sameAt);
}

std::uint32_t Vq01MatchFinder::NewestOccurrence(std::uint32_t position, std::uint32_t length,
                                                std::uint32_t* distance) const
{
    const auto lengthAt = [&](std::uint32_t d) -> std::uint32_t {
        if (d < vq01::kMinDistance)
            return 0;
        const std::uint32_t found = Vq01MatchLength(data_, size_, position, d);
        if (found < length)
            return 0;
        *distance = d;
        return found;
    };
    // The chain for `length`, from the position's own link: what the chain's
    // head held before the position was pushed.
    const std::uint32_t ring = position & ringMask_;
    if (length == vq01::kMinMatch)
        return WalkChain(position, threeOlder_[ring], threeOlder_.get(), 1, ringMask_, FarthestFrom(position),
                         lengthAt);
    const std::uint32_t index = length - (vq01::kMinMatch + 1);
    return WalkChain(position, older_[ring * kRowSize + index], older_.get() + index, kRowSize, ringMask_,
                     FarthestFrom(position), lengthAt);
}

std::uint32_t Vq01MatchFinder::Longest(std::uint32_t position, std::uint32_t* distance)
{
    const std::uint32_t limit = LimitAt(position);
    *distance = 0;
    if (limit < vq01::kMinMatch) {
        previousDistance_ = 0;
        return 0;  // nothing later can match these last bytes either
    }

    // The previous position's match, one byte on, is a free start.
    std::uint32_t best = 0;
    std::uint32_t bestDistance = 0;
    if (previousDistance_ != 0) {
        const std::uint32_t length = Vq01MatchLength(data_, size_, position, previousDistance_);
        if (length >= vq01::kMinMatch) {
            best = length;
            bestDistance = previousDistance_;
        }
    }
    const std::uint32_t seen = Insert(position, limit, bestDistance);
    if (seen == 0) {
        previousDistance_ = 0;
        return 0;  // the first three bytes are new: no match
    }
    if (best == 0 && seen >= vq01::kMinDistance) {
        // The newest occurrence of the three bytes, as the search for three
        // would find it.
        best = Vq01MatchLength(data_, size_, position, seen);
        bestDistance = seen;
    }
    for (std::uint32_t want = best < vq01::kMinMatch ? vq01::kMinMatch : best + 1; want <= limit;) {
        std::uint32_t d = 0;
        const std::uint32_t length = NewestOccurrence(position, want, &d);
        if (length == 0)
            break;  // nothing in the window reaches `want` bytes
        best = length;
        bestDistance = d;
        want = length + 1;
    }

    if (best < vq01::kMinMatch) {
        previousDistance_ = 0;
        return 0;
    }
    previousDistance_ = bestDistance;
    *distance = bestDistance;
    return best;
}

}  // namespace pivral
