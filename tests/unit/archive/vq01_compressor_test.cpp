#include "archive/vq01_compressor.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>

#include "archive/vq01_decoder.h"
#include "archive/vq01_match_finder.h"
#include "archive/vq01_stream_writer.h"
#include "archive_test_support.h"

namespace pivral {
namespace {

using test::Bytes;

// The fewest code bits for `data`, by trying every literal and every
// (distance, length) pair the format can express at every position: no hash,
// no chain bound, no shortcut.
std::uint64_t ExhaustiveMinimumBits(const Bytes& data)
{
    const std::size_t n = data.size();
    std::vector<std::uint64_t> cost(n + 1, 0);
    for (std::size_t i = n; i-- > 0;) {
        cost[i] = 9 + cost[i + 1];
        for (std::size_t d = 3; d <= std::min<std::size_t>(i, 8194); ++d)
            for (std::size_t len = 1; len <= 18 && i + len <= n; ++len) {
                if (data[i + len - 1] != data[i + len - 1 - d])
                    break;  // a longer match at this distance needs this byte too
                if (len >= 3)
                    cost[i] = std::min(cost[i], 18 + cost[i + len]);
            }
    }
    return cost[0];
}

Bytes RoundTrip(const Bytes& data, std::size_t* streamSize)
{
    std::vector<std::uint8_t> stream;
    EXPECT_TRUE(CompressVq01(data.data(), static_cast<std::uint32_t>(data.size()), &stream));
    *streamSize = stream.size();
    Bytes decoded(data.size());
    EXPECT_EQ(Decompress(stream.data(), static_cast<std::uint32_t>(stream.size()), decoded.data(),
                         static_cast<std::uint32_t>(decoded.size())),
              DecompressOk);
    return decoded;
}

// The bits of the plan's codes, counted from the codes themselves after
// checking that they follow each other from the first byte to the last, that
// each is one the format can express and that each match copies bytes that are
// really there: a plan cannot claim bits it did not earn.
std::uint64_t CheckedPlanBits(const Bytes& data, const Vq01Plan& plan)
{
    std::uint64_t bits = 0;
    std::size_t i = 0;
    for (const Vq01Code& code : plan.codes) {
        EXPECT_EQ(code.position, i) << "codes leave a gap or overlap";
        if (code.position != i)
            return 0;
        if (code.distance == 0) {
            EXPECT_EQ(code.length, 1u) << "literal at " << i;
            bits += 9;
            ++i;
            continue;
        }
        const std::size_t length = code.length;
        const std::size_t d = code.distance;
        EXPECT_TRUE(length >= 3 && length <= 18 && d >= 3 && d <= 8194 && d <= i &&
                    i + length <= data.size())
            << "code at " << i << ": length " << length << ", distance " << d;
        if (!(length >= 3 && length <= 18 && d >= 3 && d <= i && i + length <= data.size()))
            return 0;
        for (std::size_t k = 0; k < length; ++k)
            EXPECT_EQ(data[i + k], data[i + k - d]) << "match at " << i << " byte " << k;
        bits += 18;
        i += length;
    }
    EXPECT_EQ(i, data.size()) << "codes end early";
    return bits;
}

// The longest match the finder reports at `position`, fed every position
// before it as the compressor feeds it.
struct Match {
    std::uint32_t length;
    std::uint32_t distance;
};
Match LongestAt(const Bytes& data, std::uint32_t position)
{
    Vq01MatchFinder finder(data.data(), static_cast<std::uint32_t>(data.size()));
    Match match{0, 0};
    for (std::uint32_t i = 0; i <= position; ++i)
        match.length = finder.Longest(i, &match.distance);
    return match;
}

void ExpectOptimal(const Bytes& data)
{
    const std::string shown = data.size() <= 64 ? std::string(data.begin(), data.end())
                                                : std::to_string(data.size()) + " bytes";
    Vq01Plan plan;
    ASSERT_TRUE(PlanVq01(data.data(), static_cast<std::uint32_t>(data.size()), &plan));
    const std::uint64_t best = ExhaustiveMinimumBits(data);
    ASSERT_EQ(CheckedPlanBits(data, plan), best) << shown;
    ASSERT_EQ(plan.codeBits, best) << shown;
    std::size_t streamSize = 0;
    ASSERT_EQ(RoundTrip(data, &streamSize), data);
    ASSERT_EQ(streamSize, Vq01StreamWriter::StreamSize(best));
}

TEST(ArchiveVq01Compressor, EveryTwoLetterInputUpToTwelveBytesIsOptimal)
{
    for (std::size_t length = 0; length <= 12; ++length)
        for (std::uint32_t bits = 0; bits < (1u << length); ++bits) {
            Bytes data(length);
            for (std::size_t i = 0; i < length; ++i)
                data[i] = ((bits >> i) & 1) ? 'b' : 'a';
            ExpectOptimal(data);
        }
}

TEST(ArchiveVq01Compressor, RandomSmallAlphabetInputsAreOptimal)
{
    std::mt19937 rng(2024);
    for (int round = 0; round < 300; ++round) {
        const std::size_t length = rng() % 400;
        const unsigned alphabet = 1 + rng() % 4;
        Bytes data(length);
        for (auto& b : data)
            b = static_cast<std::uint8_t>('a' + rng() % alphabet);
        ExpectOptimal(data);
    }
}

// Unique random bytes, then a repeat of the start at the given distance.
Bytes RepeatAfter(std::size_t distance)
{
    std::mt19937 rng(7);
    Bytes data(distance);
    for (auto& b : data)
        b = static_cast<std::uint8_t>(rng());
    data.insert(data.end(), data.begin(), data.begin() + 18);
    return data;
}

TEST(ArchiveVq01Compressor, UsesTheFarthestDistanceButNoFarther)
{
    const Bytes reachable = RepeatAfter(8194);
    const Bytes unreachable = RepeatAfter(8195);
    ExpectOptimal(reachable);
    ExpectOptimal(unreachable);
    EXPECT_EQ(LongestAt(reachable, 8194).length, 18u);
    EXPECT_EQ(LongestAt(reachable, 8194).distance, 8194u);
    EXPECT_LT(LongestAt(unreachable, 8195).length, 18u);
}

// Random bytes, whose three-byte strings occur once, until a decoy shares the
// first three bytes and then the whole first 18 bytes come again: the first
// occurrence, not the newer decoy, is the longest match, at every distance
// the window allows.
TEST(ArchiveVq01Compressor, FindsBytesThatWereNewWhenTheyCamePastANewerDecoy)
{
    for (const std::size_t distance : {40u, 5000u, 8191u, 8192u, 8193u, 8194u}) {
        for (const std::size_t decoyAt : {std::size_t{20}, distance - 20}) {
            SCOPED_TRACE("distance " + std::to_string(distance) + ", decoy at " + std::to_string(decoyAt));
            Bytes data = RepeatAfter(distance);
            std::copy(data.begin(), data.begin() + 3, data.begin() + static_cast<std::ptrdiff_t>(decoyAt));
            data[decoyAt + 3] = static_cast<std::uint8_t>(data[3] ^ 1);
            ExpectOptimal(data);
            const Match repeat = LongestAt(data, static_cast<std::uint32_t>(distance));
            EXPECT_EQ(repeat.length, 18u);
            EXPECT_EQ(repeat.distance, distance);
        }
    }
}

// Inputs where one short prefix starts a great many strings in the window,
// each going on differently, while the one long match lies far back: a finder
// that gives up after a bounded number of same-prefix candidates misses it.
Bytes DecoysBeforeFarMatch(std::size_t sharedPrefix, std::size_t farDistance, std::uint32_t seed)
{
    std::mt19937 rng(seed);
    Bytes target(18);
    for (auto& b : target)
        b = static_cast<std::uint8_t>(rng());
    Bytes data(target);
    // Decoys: the target's first `sharedPrefix` bytes, then a byte that
    // differs from the target's next one, then random bytes.
    while (data.size() + sharedPrefix + 3 < farDistance) {
        data.insert(data.end(), target.begin(), target.begin() + sharedPrefix);
        data.push_back(static_cast<std::uint8_t>(target[sharedPrefix] ^ (1 + rng() % 255)));
        data.push_back(static_cast<std::uint8_t>(rng()));
    }
    while (data.size() < farDistance)
        data.push_back(static_cast<std::uint8_t>(rng()));
    data.insert(data.end(), target.begin(), target.end());
    return data;
}

TEST(ArchiveVq01Compressor, FindsTheFarMatchBehindLongChainsOfEqualPrefixes)
{
    struct Case {
        std::size_t sharedPrefix;  // bytes each decoy shares with the target
        std::size_t farDistance;   // where the target repeats
        bool reachable;            // within 8194
    };
    const Case cases[] = {
        {3, 8194, true},  {3, 6000, true},  {4, 8194, true},   {8, 8000, true},
        {9, 8194, true},  {12, 7000, true}, {16, 8194, true},  {17, 8194, true},
        {3, 8193, true},  {16, 8192, true},
        {3, 8195, false}, {17, 8195, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("shared prefix " + std::to_string(c.sharedPrefix) + ", distance " +
                     std::to_string(c.farDistance));
        const Bytes data = DecoysBeforeFarMatch(c.sharedPrefix, c.farDistance,
                                                static_cast<std::uint32_t>(c.sharedPrefix * 31 + c.farDistance));
        ExpectOptimal(data);
        const Match far = LongestAt(data, static_cast<std::uint32_t>(c.farDistance));
        if (c.reachable) {
            EXPECT_EQ(far.length, 18u);
            EXPECT_EQ(far.distance, c.farDistance);
        } else {
            EXPECT_LT(far.length, 18u);
        }
    }
}

// Mixtures of a few snippets, mutated and repeated at random across more
// than a window: many equal prefixes of every length, matches that end at
// every length and near-copies at and beyond the window's edge.
TEST(ArchiveVq01Compressor, SnippetMixturesAcrossTheWindowAreOptimal)
{
    std::mt19937 rng(4242);
    for (int round = 0; round < 12; ++round) {
        std::vector<Bytes> snippets(2 + rng() % 4);
        for (auto& snippet : snippets) {
            snippet.resize(3 + rng() % 30);
            for (auto& b : snippet)
                b = static_cast<std::uint8_t>(rng() % 4 == 0 ? rng() : 'a' + rng() % 3);
        }
        const std::size_t length = 8000 + rng() % 2000;
        Bytes data;
        while (data.size() < length) {
            Bytes piece = snippets[rng() % snippets.size()];
            if (rng() % 2)
                piece[rng() % piece.size()] = static_cast<std::uint8_t>(rng());
            data.insert(data.end(), piece.begin(), piece.end());
        }
        SCOPED_TRACE("round " + std::to_string(round));
        ExpectOptimal(data);
    }
}

// A short pattern repeated without change: equally cheap parses that differ
// by where their matches start run side by side to the end, so nothing can be
// handed out until the input ends.
TEST(ArchiveVq01Compressor, LongRepeatsOfAShortPatternAreOptimal)
{
    const std::string pattern = "abaaaaaaababaabb";
    Bytes data(40000);
    for (std::size_t i = 0; i < data.size(); ++i)
        data[i] = static_cast<std::uint8_t>(pattern[i % pattern.size()]);
    ExpectOptimal(data);
}

// The fewest code bits given the finder's longest match at each position, by
// a plain shortest path over all positions at once: for inputs too long for
// the exhaustive search, a check of the parser's bookkeeping alone.
std::uint64_t MinimumBitsFromLongestMatches(const Bytes& data)
{
    const std::uint32_t n = static_cast<std::uint32_t>(data.size());
    std::vector<std::uint64_t> cost(n + 1, ~std::uint64_t{0});
    cost[0] = 0;
    Vq01MatchFinder finder(data.data(), n);
    for (std::uint32_t i = 0; i < n; ++i) {
        std::uint32_t distance = 0;
        const std::uint32_t longest = finder.Longest(i, &distance);
        cost[i + 1] = std::min(cost[i + 1], cost[i] + 9);
        for (std::uint32_t length = 3; length <= longest; ++length)
            cost[i + length] = std::min(cost[i + length], cost[i] + 18);
    }
    return cost[n];
}

// The plan for `data` costs the fewest bits its longest matches allow, its
// codes check out, and its stream round-trips.
void ExpectAsCheapAsItsLongestMatchesAllow(const Bytes& data)
{
    Vq01Plan plan;
    ASSERT_TRUE(PlanVq01(data.data(), static_cast<std::uint32_t>(data.size()), &plan));
    const std::uint64_t best = MinimumBitsFromLongestMatches(data);
    ASSERT_EQ(CheckedPlanBits(data, plan), best);
    ASSERT_EQ(plan.codeBits, best);
    std::size_t streamSize = 0;
    ASSERT_EQ(RoundTrip(data, &streamSize), data);
    ASSERT_EQ(streamSize, Vq01StreamWriter::StreamSize(best));
}

Bytes Repeated(const std::string& pattern, std::size_t size)
{
    Bytes data(size);
    for (std::size_t i = 0; i < size; ++i)
        data[i] = static_cast<std::uint8_t>(pattern[i % pattern.size()]);
    return data;
}

// Two equally cheap parses that run side by side for longer than the
// compressor keeps positions at hand, then input after which they meet
// again: where no match crosses, or where their paths join while matches
// still cross (after the old part of the stretch or inside it). Matches at
// many distances and then literals come before, so that a distance read for
// the wrong position shows.
TEST(ArchiveVq01Compressor, LongUndecidedStretchesThatEndAreOptimal)
{
    std::mt19937 rng(515);
    Bytes varied;
    while (varied.size() < 5000) {
        const std::size_t back = 3 + rng() % std::min<std::size_t>(varied.size() + 1, 4000);
        const std::size_t length = 3 + rng() % 16;
        for (std::size_t i = 0; i < length; ++i)
            varied.push_back(back <= varied.size() ? varied[varied.size() - back] : static_cast<std::uint8_t>(rng()));
        varied.push_back(static_cast<std::uint8_t>(rng()));
    }
    // And literals right before the stretch.
    for (int i = 0; i < 20; ++i)
        varied.push_back(static_cast<std::uint8_t>(rng()));
    const std::string twoParses = "abaaaaaaababaabb";
    const std::string thenRepeat[] = {"Z", "a", "ab", "aab", "abcabd"};
    for (const std::string& then : thenRepeat) {
        SCOPED_TRACE("then " + then);
        Bytes data = varied;
        const Bytes stretch = Repeated(twoParses, 6000);
        data.insert(data.end(), stretch.begin(), stretch.end());
        const Bytes more = Repeated(then, 30000);
        data.insert(data.end(), more.begin(), more.end());
        data.push_back('Z');
        data.insert(data.end(), data.begin(), data.begin() + 7000);
        ExpectAsCheapAsItsLongestMatchesAllow(data);
    }
}

// An input of several blocks, searched a block at a time (some on a second
// thread), with repeats across every block boundary: as cheap as the best
// parse of the whole input's longest matches.
TEST(ArchiveVq01Compressor, InputsOfSeveralBlocksAreOptimal)
{
    std::mt19937 rng(2024);
    Bytes data;
    const std::string words[] = {"WinWait, ", "Untitled - Notepad", "Send, ", "{ENTER}", "\r\n", "Sleep, 100"};
    while (data.size() < 900000) {
        if (rng() % 4 == 0 && data.size() > 9000) {
            // A copy of up to 60 bytes from as far back as the window reaches.
            const std::size_t back = 8100 + rng() % 95;
            for (std::size_t n = 1 + rng() % 60; n > 0; --n)
                data.push_back(data[data.size() - back]);
        } else {
            const std::string& word = words[rng() % 6];
            data.insert(data.end(), word.begin(), word.end());
            data.push_back(static_cast<std::uint8_t>(rng()));
        }
    }
    ExpectAsCheapAsItsLongestMatchesAllow(data);
}

TEST(ArchiveVq01Compressor, RoundTripsAndRepeatsItsOutput)
{
    std::mt19937 rng(99);
    Bytes mixed;
    const std::string text = "WinWaitActive, Untitled - Notepad\r\nSend, Hello{ENTER}\r\n";
    while (mixed.size() < 300000) {
        switch (rng() % 3) {
        case 0: mixed.insert(mixed.end(), text.begin(), text.end()); break;
        case 1: for (int i = 0; i < 500; ++i) mixed.push_back(static_cast<std::uint8_t>(rng())); break;
        default: mixed.insert(mixed.end(), rng() % 3000, 0); break;
        }
    }
    const Bytes inputs[] = {{}, {'x'}, {'x', 'y'}, Bytes(1 << 20, 0), mixed};
    for (const Bytes& data : inputs) {
        std::size_t size = 0;
        EXPECT_EQ(RoundTrip(data, &size), data);
        // Never worse than all literals.
        EXPECT_LE(size, Vq01StreamWriter::StreamSize(9 * std::uint64_t{data.size()}));
        std::vector<std::uint8_t> first, second;
        ASSERT_TRUE(CompressVq01(data.data(), static_cast<std::uint32_t>(data.size()), &first));
        ASSERT_TRUE(CompressVq01(data.data(), static_cast<std::uint32_t>(data.size()), &second));
        EXPECT_EQ(first, second);
    }
}

}  // namespace
}  // namespace pivral
