#include "archive/vq01_undecided_positions.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace pivral {
namespace {

// A distance that changes every few positions, so that the changes outgrow
// their first ring many times over.
std::uint32_t DistanceAt(std::uint32_t position)
{
    return position % 7 == 0 ? 0 : 3 + (position / 3) % 8192;
}

std::uint32_t StepAt(std::uint32_t position)
{
    return 1 + position % 18;
}

// A stretch far longer than one block and with far more distance changes
// than the first ring holds, recorded in runs of every length that straddle
// blocks, released in pieces while more is added, as a parse that stays
// undecided for long does.
TEST(ArchiveVq01UndecidedPositions, GivesBackEveryStepAndDistanceAcrossBlocksAndGrowth)
{
    constexpr std::uint32_t kSize = 200000;
    Vq01UndecidedPositions positions(kSize);
    std::uint32_t decided = 0;
    std::uint32_t read = 0;
    std::uint32_t run = 1;
    for (std::uint32_t p = 0; p <= kSize; p += run) {
        run = std::min(1 + p % 701, kSize + 1 - p);
        std::vector<std::uint8_t> steps(run);
        std::vector<std::uint16_t> distances(run);
        for (std::uint32_t i = 0; i < run; ++i) {
            steps[i] = static_cast<std::uint8_t>(StepAt(p + i));
            distances[i] = static_cast<std::uint16_t>(DistanceAt(p + i));
        }
        positions.Hold(decided, p);
        positions.Set(p, steps.data(), distances.data(), run);
        if ((p + run > 120000 && read < 100000) || p + run == kSize + 1) {
            const std::uint32_t end = p + run - 1;
            // Read back up to here: one at a time, skipping a few across
            // each block's end and at the end.
            for (; read < end - 40; ++read) {
                if ((read + 8) % Vq01UndecidedPositions::kBlockSize == 0) {
                    positions.SkipDistances(read, read + 17);
                    read += 17;
                }
                ASSERT_EQ(positions.NextDistance(read), DistanceAt(read)) << "position " << read;
                ASSERT_EQ(positions.Step(read) & Vq01UndecidedPositions::kStepBits, StepAt(read));
            }
            positions.SkipDistances(read, read + 17);
            read += 17;
            ASSERT_EQ(positions.NextDistance(read), DistanceAt(read)) << "position " << read;
            ++read;
            decided = read;
        }
    }
}

}  // namespace
}  // namespace pivral
