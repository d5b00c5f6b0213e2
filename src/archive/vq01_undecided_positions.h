#pragma once
// The older part of a long stretch of positions the parser has not decided
// yet (vq01_parser.h): for each, the step that reaches it on its cheapest
// path and the distance of the longest match starting there, kept in about
// one byte per position. A distance is stored only where it differs from the
// previous position's, which is rare inside long repeats, the one kind of
// input where the stretch of undecided positions grows long.
#include <cstdint>
#include <cstring>
#include <memory>
#include <vector>

namespace pivral {

class Vq01UndecidedPositions {
public:
    static constexpr std::uint8_t kStepBits = 0x1F;  // the length of the code reaching it
    static constexpr std::uint8_t kMarked = 0x80;    // free for the parser's searches
    // Steps are kept in blocks, added and dropped one at a time: a stretch
    // that grows is never copied (a copy would briefly hold it twice).
    static constexpr unsigned kBlockBits = 14;
    static constexpr std::uint32_t kBlockSize = std::uint32_t{1} << kBlockBits;

    // For an input of `size` bytes. May throw std::bad_alloc.
    explicit Vq01UndecidedPositions(std::uint32_t size);

    // Makes room for positions first..last; the ones before first are done.
    // Set makes room for later ones as they come.
    void Hold(std::uint32_t first, std::uint32_t last)
    {
        if ((first >> kBlockBits) != firstBlock_ || (last >> kBlockBits) >= endBlock_)
            ChangeBlocks(first >> kBlockBits, (last >> kBlockBits) + 1);
    }

    // The step byte: kStepBits of it, the parser's mark, and a bit of our own.
    std::uint8_t& Step(std::uint32_t position)
    {
        return blocks_[position >> kBlockBits][position & (kBlockSize - 1)];
    }

    // Records how positions first..first+count-1 are reached and the
    // distance of the longest match at each: positions in increasing order.
    // Without branches on the data: on a long repeat this runs for nearly
    // every position.
    void Set(std::uint32_t first, const std::uint8_t* steps, const std::uint16_t* distances,
             std::uint32_t count)
    {
        while (count != 0) {
            if ((first >> kBlockBits) >= endBlock_)
                ChangeBlocks(firstBlock_, (first >> kBlockBits) + 1);
            const std::uint32_t offset = first & (kBlockSize - 1);
            const std::uint32_t n = count < kBlockSize - offset ? count : kBlockSize - offset;
            std::uint8_t* out = newestBlock_ + offset;
            std::uint16_t* changes = changes_.get();
            const std::uint32_t mask = changeMask_;
            std::uint32_t newest = newest_;
            std::uint32_t last = lastSet_;
            for (std::uint32_t i = 0; i < n; ++i) {
                const std::uint32_t distance = distances[i];
                const std::uint32_t changed = distance != last;
                changes[newest & mask] = distances[i];
                newest += changed;
                out[i] = static_cast<std::uint8_t>((steps[i] & kStepBits) | changed * kNewDistance);
                last = distance;
            }
            newest_ = newest;
            lastSet_ = last;
            first += n;
            steps += n;
            distances += n;
            count -= n;
        }
    }

    // Hands the distances out again, position by position in order, from the
    // one after the last read (the first is position 0).
    std::uint32_t NextDistance(std::uint32_t position)
    {
        const std::uint32_t changed = (Step(position) & kNewDistance) != 0;
        const std::uint32_t oldest = changes_[oldest_ & changeMask_];
        lastRead_ = changed ? oldest : lastRead_;
        oldest_ += changed;
        return lastRead_;
    }

    // Passes over the distances of positions first..end-1, as NextDistance
    // for each would.
    void SkipDistances(std::uint32_t first, std::uint32_t end)
    {
        std::uint32_t changes = 0;
        if (first < end && (first >> kBlockBits) == ((end - 1) >> kBlockBits)) {
            changes = CountChanges(&Step(first), end - first);
        } else {
            for (std::uint32_t p = first; p < end; ++p)
                changes += (Step(p) & kNewDistance) != 0;
        }
        if (changes != 0) {
            oldest_ += changes;
            lastRead_ = changes_[(oldest_ - 1) & changeMask_];
        }
    }

private:
    static constexpr std::uint8_t kNewDistance = 0x20;  // differs from the previous position's
    // Also makes sure that the changes have room for every position of the
    // blocks held: Set need not check for each.
    void ChangeBlocks(std::uint32_t first, std::uint32_t end);
    void GrowChanges();

    // Steps in `steps[0..count)` that bring a new distance, eight at a time.
    static std::uint32_t CountChanges(const std::uint8_t* steps, std::uint32_t count)
    {
        static_assert(kNewDistance == 1 << 5, "the flag is bit 5 of each step");
        constexpr std::uint64_t kOnes = 0x0101010101010101u;
        std::uint32_t changes = 0;
        for (; count >= 8; count -= 8, steps += 8) {
            std::uint64_t word;
            std::memcpy(&word, steps, sizeof word);
            // One bit per byte, summed into the top byte by the multiply.
            changes += static_cast<std::uint32_t>((((word >> 5) & kOnes) * kOnes) >> 56);
        }
        for (; count != 0; --count, ++steps)
            changes += (*steps & kNewDistance) != 0;
        return changes;
    }

    // blocks_[position >> kBlockBits], held for firstBlock_ <= block < endBlock_.
    std::vector<std::unique_ptr<std::uint8_t[]>> blocks_;
    std::uint32_t firstBlock_ = 0;
    std::uint32_t endBlock_ = 0;
    std::uint8_t* newestBlock_ = nullptr;  // blocks_[endBlock_ - 1]: Set writes there
    // The distances that differ from the previous position's, in order: a
    // ring from `oldest_` to `newest_` (counters, taken modulo its size).
    std::unique_ptr<std::uint16_t[]> changes_;
    std::uint32_t changeMask_;
    std::uint32_t oldest_ = 0;
    std::uint32_t newest_ = 0;
    std::uint32_t lastSet_ = 0;
    std::uint32_t lastRead_ = 0;
};

}  // namespace pivral
