#include "archive/vq01_compressor.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>

#include "archive/vq01_decoder.h"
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

void ExpectOptimal(const Bytes& data)
{
    Vq01Plan plan;
    ASSERT_TRUE(PlanVq01(data.data(), static_cast<std::uint32_t>(data.size()), &plan));
    const std::uint64_t best = ExhaustiveMinimumBits(data);
    ASSERT_EQ(plan.codeBits, best) << std::string(data.begin(), data.end());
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
    Vq01Plan plan;
    ASSERT_TRUE(PlanVq01(reachable.data(), static_cast<std::uint32_t>(reachable.size()), &plan));
    EXPECT_EQ(plan.codeLength[8194], 18);
    EXPECT_EQ(plan.distance[8194], 8194);
    ASSERT_TRUE(PlanVq01(unreachable.data(), static_cast<std::uint32_t>(unreachable.size()), &plan));
    EXPECT_NE(plan.distance[8195], 8195);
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
