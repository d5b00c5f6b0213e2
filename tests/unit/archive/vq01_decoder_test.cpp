#include "archive/vq01_decoder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "archive_test_support.h"

namespace pivral {
namespace {

using test::Bytes;
using test::VqStream;

std::string DecodeToString(const Bytes& stream, std::uint32_t size, DecompressResult* result)
{
    std::string out(size, '\0');
    *result = Decompress(stream.data(), static_cast<std::uint32_t>(stream.size()),
                         reinterpret_cast<std::uint8_t*>(out.data()), size);
    return out;
}

TEST(ArchiveVq01Decoder, DecodesThreeLiteralsAndAnOverlappingMatch)
{
    // 'a' 'b' 'c' as literals, then distance code 0 (3 back), length code 3 (6 bytes).
    const Bytes stream = {'V', 'Q', '0', '1', 0x00, 0x00, 0x00, 0x09,
                          0x30, 0x98, 0x8C, 0x70, 0x00, 0x18};
    DecompressResult result;
    EXPECT_EQ(DecodeToString(stream, 9, &result), "abcabcabc");
    EXPECT_EQ(result, DecompressOk);
}

TEST(ArchiveVq01Decoder, LongestMatchOverlapsItselfByteByByte)
{
    const Bytes stream = VqStream(21,
                                  "0 01111000  0 01111001  0 01111010"  // literals x y z
                                  "1 0000000000000 1111");               // distance 3, length 18
    DecompressResult result;
    EXPECT_EQ(DecodeToString(stream, 21, &result), "xyzxyzxyzxyzxyzxyzxyz");
    EXPECT_EQ(result, DecompressOk);
}

TEST(ArchiveVq01Decoder, FarthestDistanceReachesTheFirstByte)
{
    // 8194 literals, then a match 8194 back: the largest distance the code holds.
    std::string bits;
    std::string expected;
    for (int i = 0; i < 8194; ++i) {
        const int value = (i * 7 + i / 256) & 0xFF;
        expected += static_cast<char>(value);
        bits += "0";
        for (int b = 7; b >= 0; --b)
            bits += ((value >> b) & 1) ? '1' : '0';
    }
    bits += "1 1111111111111 0000";  // distance 8194, length 3
    expected += expected.substr(0, 3);
    DecompressResult result;
    EXPECT_EQ(DecodeToString(VqStream(8197, bits), 8197, &result), expected);
    EXPECT_EQ(result, DecompressOk);
}

TEST(ArchiveVq01Decoder, EmptyContentReadsNoCodes)
{
    // Header only: no unit of codes follows, and none is needed.
    const Bytes stream = {'V', 'Q', '0', '1', 0, 0, 0, 0};
    EXPECT_EQ(Decompress(stream.data(), 8, nullptr, 0), DecompressOk);
}

TEST(ArchiveVq01Decoder, IgnoresOddTrailingByteAndFillerBits)
{
    Bytes stream = VqStream(1, "0 01000001 1111111");  // 'A', then filler that looks like a match
    stream.push_back(0xFF);                             // half a unit: never read
    DecompressResult result;
    EXPECT_EQ(DecodeToString(stream, 1, &result), "A");
    EXPECT_EQ(result, DecompressOk);
}

TEST(ArchiveVq01Decoder, WrongMagicLeavesOutputUntouched)
{
    const Bytes cases[] = {
        {'V', 'Q', '0', '2', 0, 0, 0, 1, 0, 0},  // last magic byte differs
        {'v', 'q', '0', '1', 0, 0, 0, 1, 0, 0},  // letter case matters
        {'V', 'Q', '0'},                         // too short to hold the magic
        {},
    };
    for (const Bytes& stream : cases) {
        std::uint8_t output[1] = {0x5A};
        EXPECT_EQ(Decompress(stream.data(), static_cast<std::uint32_t>(stream.size()), output, 1),
                  DecompressBadMagic);
        EXPECT_EQ(output[0], 0x5A);
    }
}

struct DamagedStream {
    const char* fault;
    Bytes stream;
    std::uint32_t outputSize;
    DecompressResult expected;
};

// `count` literal codes of 'a'.
std::string Literals(int count)
{
    std::string bits;
    for (int i = 0; i < count; ++i)
        bits += "0 01100001 ";
    return bits;
}

TEST(ArchiveVq01Decoder, RejectsDamagedStreamsWithoutOverrun)
{
    // Long streams reach the decoder's fast path, which checks its input and
    // room once per group of codes but still every distance.
    const std::string farBack = "1 0000001100001 1111";  // distance 100, length 18
    const DamagedStream cases[] = {
        {"distance before output start, mid-stream", VqStream(400, Literals(20) + farBack + Literals(60)), 400,
         DecompressDistanceBeforeStart},
        {"match past the content size, mid-stream", VqStream(110, Literals(100) + farBack + Literals(60)), 110,
         DecompressMatchPastEnd},
        {"codes end long before the content does", VqStream(4000, Literals(100) + farBack), 4000,
         DecompressInputEnded},
        {"distance before output start", VqStream(5, "0 01100001 0 01100010 1 0000000000000 0000"), 5,
         DecompressDistanceBeforeStart},
        {"distance reaching one byte too far", VqStream(6, "0 01100001 0 01100010 0 01100011 1 0000000000001 0000"), 6,
         DecompressDistanceBeforeStart},
        {"first code is a match", VqStream(3, "1 0000000000000 0000"), 3, DecompressDistanceBeforeStart},
        {"final match runs past the content size", VqStream(5, "0 01100001 0 01100010 0 01100011 1 0000000000000 0000"), 5,
         DecompressMatchPastEnd},
        {"codes end before the content does", VqStream(3, "0 01100001"), 3, DecompressInputEnded},
        {"size field cut short", Bytes{'V', 'Q', '0', '1', 0, 0}, 0, DecompressInputEnded},
        // Literal 'a', then a match flag and 6 of its 17 field bits: 0 01100001 1 000000.
        {"match cut in half by the end", Bytes{'V', 'Q', '0', '1', 0, 0, 0, 4, 0x30, 0xC0}, 4,
         DecompressInputEnded},
        {"odd last byte cannot finish a code", Bytes{'V', 'Q', '0', '1', 0, 0, 0, 4, 0x30, 0xC0, 0x00}, 4,
         DecompressInputEnded},
        {"content size larger than the output block", VqStream(2, "0 01100001 0 01100010"), 1,
         DecompressSizeMismatch},
        {"content size smaller than the output block", VqStream(1, "0 01100001"), 2,
         DecompressSizeMismatch},
    };
    for (const DamagedStream& c : cases) {
        // The output block sits inside a guarded buffer: any write outside shows.
        Bytes buffer(c.outputSize + 64, 0xA5);
        EXPECT_EQ(Decompress(c.stream.data(), static_cast<std::uint32_t>(c.stream.size()),
                             buffer.data() + 32, c.outputSize),
                  c.expected)
            << c.fault;
        EXPECT_TRUE(std::all_of(buffer.begin(), buffer.begin() + 32, [](auto b) { return b == 0xA5; }))
            << c.fault;
        EXPECT_TRUE(std::all_of(buffer.end() - 32, buffer.end(), [](auto b) { return b == 0xA5; }))
            << c.fault;
    }
}

// Drives the resumable decoder with tiny input pieces and a tiny output
// window, as ExtractToFile does with large ones, and checks it produces the
// same bytes as one whole decode.
std::string DecodeInPieces(const Bytes& stream, std::size_t inputPiece, std::size_t outputRoom,
                           Vq01Decoder::Progress* last)
{
    std::uint32_t size = 0;
    EXPECT_EQ(ReadVq01Header(stream.data(), static_cast<std::uint32_t>(stream.size()), &size), DecompressOk);
    Vq01Decoder decoder;
    decoder.Begin(size);
    const std::size_t units = stream.size() & ~std::size_t{1};
    std::size_t fed = vq01::kHeaderSize;
    Bytes input;
    Bytes window(vq01::kMaxDistance + outputRoom);
    std::string produced;
    Vq01Decoder::Input in{input.data(), input.data(), fed == units};
    Vq01Decoder::Output out{window.data(), window.data(), window.data() + window.size()};
    std::uint8_t* flushed = window.data();
    for (;;) {
        *last = decoder.Run(in, out);
        if (*last == Vq01Decoder::NeedInput) {
            Bytes next(in.next, in.end);
            const std::size_t take = std::min(inputPiece, units - fed);
            next.insert(next.end(), stream.begin() + fed, stream.begin() + fed + take);
            fed += take;
            input = next;
            in = {input.data(), input.data() + input.size(), fed == units};
        } else if (*last == Vq01Decoder::NeedOutputRoom) {
            produced.append(flushed, out.next);
            const std::size_t have = out.next - window.data();
            const std::size_t keep = std::min<std::size_t>(have, vq01::kMaxDistance);
            std::copy(out.next - keep, out.next, window.data());
            out = {window.data(), window.data() + keep, window.data() + window.size()};
            flushed = out.next;
        } else {
            produced.append(flushed, out.next);
            return produced;
        }
    }
}

TEST(ArchiveVq01Decoder, ResumesAcrossAnyInputAndOutputBoundary)
{
    // Far matches (beyond one window's room) and overlapping near ones.
    std::string bits;
    for (int i = 0; i < 300; ++i) {
        bits += "0";
        for (int b = 7; b >= 0; --b)
            bits += (((i * 31) >> b) & 1) ? '1' : '0';
    }
    for (int i = 0; i < 200; ++i)
        bits += (i % 3 == 0) ? "1 0000100000000 1111" : "1 0000000000001 0101";  // 259 or 4 back
    std::uint32_t total = 300;
    for (int i = 0; i < 200; ++i)
        total += (i % 3 == 0) ? 18 : 8;
    const Bytes stream = VqStream(total, bits);

    std::string whole(total, '\0');
    ASSERT_EQ(Decompress(stream.data(), static_cast<std::uint32_t>(stream.size()),
                         reinterpret_cast<std::uint8_t*>(whole.data()), total),
              DecompressOk);
    for (std::size_t inPiece : {1, 2, 3, 7, 64}) {
        for (std::size_t outRoom : {18, 19, 40, 1000}) {
            Vq01Decoder::Progress last;
            EXPECT_EQ(DecodeInPieces(stream, inPiece, outRoom, &last), whole)
                << "input piece " << inPiece << ", output room " << outRoom;
            EXPECT_EQ(last, Vq01Decoder::Finished);
        }
    }
}

std::string Bits(std::uint32_t value, int count)
{
    std::string bits;
    for (int b = count - 1; b >= 0; --b)
        bits += ((value >> b) & 1) ? '1' : '0';
    return bits;
}

TEST(ArchiveVq01Decoder, MixedCodesDecodeToWhatTheyDescribe)
{
    // Random runs of literals between matches of every length and of near and
    // far distances, so that matches start at every place in the stream's
    // 9-byte blocks, end in the next block, and follow runs of every length.
    // The expected bytes are built code by code, beside the stream.
    std::uint32_t state = 2026;
    const auto next = [&state](std::uint32_t range) {
        state = state * 1664525u + 1013904223u;
        return (state >> 8) % range;
    };
    std::string bits, expected;
    while (expected.size() < 20000) {
        const std::uint32_t run = next(10);
        for (std::uint32_t i = 0; i < run || expected.size() < 3; ++i) {
            const char byte = static_cast<char>(next(256));
            bits += "0" + Bits(static_cast<std::uint8_t>(byte), 8);
            expected += byte;
        }
        const std::uint32_t reach = std::min<std::uint32_t>(static_cast<std::uint32_t>(expected.size()), 8194);
        const std::uint32_t distance = next(4) == 0 ? 3 + next(std::min<std::uint32_t>(reach - 2, 6)) : 3 + next(reach - 2);
        const std::uint32_t length = 3 + next(16);
        bits += "1" + Bits(distance - 3, 13) + Bits(length - 3, 4);
        for (std::uint32_t i = 0; i < length; ++i)
            expected += expected[expected.size() - distance];
    }
    const Bytes stream = VqStream(static_cast<std::uint32_t>(expected.size()), bits);
    DecompressResult result;
    EXPECT_EQ(DecodeToString(stream, static_cast<std::uint32_t>(expected.size()), &result), expected);
    EXPECT_EQ(result, DecompressOk);
    Vq01Decoder::Progress last;
    EXPECT_EQ(DecodeInPieces(stream, 5, 100, &last), expected);
    EXPECT_EQ(last, Vq01Decoder::Finished);
}

}  // namespace
}  // namespace pivral
