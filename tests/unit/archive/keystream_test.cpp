/*
 * Checks the keystream functions against test::ReferenceGenerator, a separate copy of the
 * generator. It covers HeaderSum's signed byte sum, ApplyKeystream reseeding and XORing, and
 * ContinueKeystream and SkipKeystream carrying on the same caller-owned generator.
 */
#include "archive/keystream.h"

#include <gtest/gtest.h>

#include "archive_test_support.h"

namespace pivral {
namespace {

TEST(ArchiveKeystream, HeaderSumCountsHighBytesAsNegative)
{
    // Bytes count as signed: "abc" is 97+98+99 = 294, 0xFF is -1, and 0x80 plus 0x7F is -128+127 =
    // -1.
    const struct {
        test::Bytes text;
        std::int32_t sum;
    } cases[] = {
        {test::ToBytes("abc"), 294},
        {{0xFF}, -1},
        {{0x80, 0x7F}, -1},
        {{}, 0},
    };
    for (const auto& c : cases)
        EXPECT_EQ(HeaderSum(c.text.data(), c.text.size()), c.sum);
}

TEST(ArchiveKeystream, MatchesTheGeneratorAndLeavesItsState)
{
    test::Bytes bytes = test::ToBytes("The quick brown fox");
    PseudoRandom random;
    random.Seed(999);  // whatever RANDOM had: the keystream must reseed
    ApplyKeystream(bytes.data(), bytes.size(), 12345, random);
    EXPECT_EQ(bytes, test::Scramble(test::ToBytes("The quick brown fox"), 12345));
    EXPECT_EQ(random.State(), test::StateAfter(12345, bytes.size()));

    // The keystream is an XOR, so applying it again with the same seed restores the text.
    ApplyKeystream(bytes.data(), bytes.size(), 12345, random);
    EXPECT_EQ(bytes, test::ToBytes("The quick brown fox"));
}

TEST(ArchiveKeystream, EmptyBlockStillReseeds)
{
    PseudoRandom random;
    random.Seed(1);
    random.Next();
    ApplyKeystream(nullptr, 0, 27309, random);
    EXPECT_EQ(random.State(), 27309u);
}

TEST(ArchiveKeystream, PiecesEqualOneBlock)
{
    test::Bytes whole(1000), pieces(1000);
    for (std::size_t i = 0; i < whole.size(); ++i)
        whole[i] = pieces[i] = static_cast<std::uint8_t>(i * 13);
    // A split pass continued with ContinueKeystream must match a single pass. Skipping 10 more
    // steps then puts `a` at 1000 + 10 = 1010 steps from seed 7.
    PseudoRandom a, b;
    ApplyKeystream(whole.data(), whole.size(), 7, a);
    ApplyKeystream(pieces.data(), 333, 7, b);
    ContinueKeystream(pieces.data() + 333, 667, b);
    EXPECT_EQ(whole, pieces);
    SkipKeystream(10, a);
    EXPECT_EQ(a.State(), test::StateAfter(7, 1010));
}

}  // namespace
}  // namespace pivral
