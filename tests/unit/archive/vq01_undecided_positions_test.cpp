#include "archive/vq01_undecided_positions.h"

#include <gtest/gtest.h>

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
// than the first ring holds, released in pieces while more is added, as a
// parse that stays undecided for long does.
TEST(ArchiveVq01UndecidedPositions, GivesBackEveryStepAndDistanceAcrossBlocksAndGrowth)
{
    constexpr std::uint32_t kSize = 200000;
    Vq01UndecidedPositions positions(kSize);
    std::uint32_t decided = 0;
    std::uint32_t read = 0;
    for (std::uint32_t p = 0; p <= kSize; ++p) {
        positions.Hold(decided, p);
        positions.Set(p, StepAt(p), DistanceAt(p));
        if (p == 120000 || p == kSize) {
            // Read back up to here: one at a time, then skipping a few.
            for (; read < p - 40; ++read) {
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
