#include "archive/vq01_block_finder.h"

#include <gtest/gtest.h>

#include <random>
#include <vector>

#include "archive/vq01_match_finder.h"
#include "archive_test_support.h"

namespace pivral {
namespace {

using test::Bytes;

// Text-like input whose repeats reach back every distance up to the window's
// edge and a little beyond, so that blocks start in the middle of matches
// whose source lies before them.
Bytes RepeatsAtEveryDistance(std::size_t size, std::uint32_t seed)
{
    std::mt19937 rng(seed);
    Bytes data;
    while (data.size() < size) {
        const std::size_t back = 1 + rng() % 8300;
        const std::size_t length = 1 + rng() % 40;
        for (std::size_t i = 0; i < length; ++i)
            data.push_back(back <= data.size() ? data[data.size() - back] : static_cast<std::uint8_t>('a' + rng() % 4));
        if (rng() % 3 == 0)
            data.push_back(static_cast<std::uint8_t>(rng()));
    }
    data.resize(size);
    return data;
}

// A block searched on its own finds at every position the longest match that
// a search of the whole input finds, with a distance that really reaches it:
// for the first block, blocks starting less and more than a window in, and a
// last block that ends with the input.
TEST(ArchiveVq01BlockFinder, FindsTheLongestMatchOfEveryPositionOfItsBlock)
{
    const Bytes data = RepeatsAtEveryDistance(60000, 7);
    const std::uint32_t size = static_cast<std::uint32_t>(data.size());
    std::vector<std::uint32_t> whole(size);
    Vq01MatchFinder finder(data.data(), size);
    for (std::uint32_t p = 0; p < size; ++p) {
        std::uint32_t distance = 0;
        whole[p] = finder.Longest(p, &distance);
    }
    struct Block {
        std::uint32_t first, count;
    };
    for (const Block block : {Block{0, 9000}, Block{5000, 7000}, Block{8194, 300}, Block{8195, 300},
                              Block{20000, 16384}, Block{size - 12000, 12000}}) {
        SCOPED_TRACE("block from " + std::to_string(block.first));
        std::vector<std::uint8_t> lengths(block.count);
        std::vector<std::uint16_t> distances(block.count);
        FindVq01BlockMatches(data.data(), size, block.first, block.count, lengths.data(), distances.data());
        for (std::uint32_t k = 0; k < block.count; ++k) {
            const std::uint32_t p = block.first + k;
            ASSERT_EQ(lengths[k], whole[p]) << "at " << p;
            if (lengths[k] == 0)
                continue;
            ASSERT_GE(distances[k], 3u);
            ASSERT_LE(distances[k], 8194u);
            ASSERT_EQ(Vq01MatchLength(data.data(), size, p, distances[k]), lengths[k]) << "at " << p;
        }
    }
}

}  // namespace
}  // namespace pivral
