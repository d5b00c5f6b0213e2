#include "archive/vq01_decoder.h"

#include <cstring>

namespace pivral {
namespace {

constexpr std::uint8_t kMagic[4] = {'V', 'Q', '0', '1'};

// The fast path decodes codes in groups, checking the input, the output room
// and the bytes still to produce once per group instead of once per code.
constexpr unsigned kGroupCodes = 4;
// A code starts at most 3 * 18 bits + 7 offset bits into the group's input
// and reads 4 bytes from there.
constexpr std::ptrdiff_t kGroupInput = (3 * vq01::kMatchBits + 7) / 8 + 4;
// Each code may write 24 bytes from where it starts (see CopyMatch).
constexpr std::uint32_t kGroupOutput = kGroupCodes * vq01::kMaxMatch;
constexpr std::ptrdiff_t kGroupRoom = 3 * vq01::kMaxMatch + 24;

std::uint32_t LoadBigEndian32(const std::uint8_t* p)
{
    return (std::uint32_t{p[0]} << 24) | (std::uint32_t{p[1]} << 16) | (std::uint32_t{p[2]} << 8) | p[3];
}

// Three 8-byte words from src to dst: a whole match of up to 18 bytes and
// some bytes past it, which the codes after it write again. Each word reads
// only bytes already final when the source is at least 8 bytes behind.
inline void CopyThreeWords(std::uint8_t* dst, const std::uint8_t* src)
{
    std::uint8_t word[8];
    std::memcpy(word, src, 8);
    std::memcpy(dst, word, 8);
    std::memcpy(word, src + 8, 8);
    std::memcpy(dst + 8, word, 8);
    std::memcpy(word, src + 16, 8);
    std::memcpy(dst + 16, word, 8);
}

// `ifMatch` when the mask is all ones, `ifLiteral` when it is zero, without
// a branch.
inline std::uint8_t* Select(std::uint32_t matchMask, std::uint8_t* ifMatch, std::uint8_t* ifLiteral)
{
    const auto a = reinterpret_cast<std::uintptr_t>(ifMatch), b = reinterpret_cast<std::uintptr_t>(ifLiteral);
    return reinterpret_cast<std::uint8_t*>(b ^ ((a ^ b) & static_cast<std::uintptr_t>(std::intptr_t{static_cast<std::int32_t>(matchMask)})));
}

}  // namespace

DecompressResult ReadVq01Header(const std::uint8_t* input, std::uint32_t inputSize,
                                std::uint32_t* contentSize)
{
    if (inputSize < sizeof kMagic || std::memcmp(input, kMagic, sizeof kMagic) != 0)
        return DecompressBadMagic;
    if (inputSize < vq01::kHeaderSize)
        return DecompressInputEnded;
    *contentSize = (std::uint32_t{input[4]} << 24) | (std::uint32_t{input[5]} << 16) |
                   (std::uint32_t{input[6]} << 8) | std::uint32_t{input[7]};
    return DecompressOk;
}

DecompressResult Decompress(const std::uint8_t* input, std::uint32_t inputSize,
                            std::uint8_t* output, std::uint32_t outputSize)
{
    std::uint32_t contentSize = 0;
    const DecompressResult header = ReadVq01Header(input, inputSize, &contentSize);
    if (header != DecompressOk)
        return header;
    if (contentSize != outputSize)
        return DecompressSizeMismatch;

    Vq01Decoder decoder;
    decoder.Begin(contentSize);
    const std::uint32_t wholeUnits = inputSize & ~std::uint32_t{1};
    Vq01Decoder::Input in{input + vq01::kHeaderSize, input + wholeUnits, true};
    Vq01Decoder::Output out{output, output, output + outputSize};
    switch (decoder.Run(in, out)) {
    case Vq01Decoder::Finished: return DecompressOk;
    case Vq01Decoder::Failed: return decoder.failure();
    // With the whole input and an output of exactly T bytes, the decoder can
    // only ask for more when the stream is damaged.
    case Vq01Decoder::NeedInput: return DecompressInputEnded;
    case Vq01Decoder::NeedOutputRoom: return DecompressMatchPastEnd;
    }
    return DecompressInputEnded;
}

void Vq01Decoder::Begin(std::uint32_t contentSize)
{
    bitOffset_ = 0;
    remaining_ = contentSize;
    failure_ = DecompressOk;
}

Vq01Decoder::Progress Vq01Decoder::Fail(DecompressResult why)
{
    failure_ = why;
    return Failed;
}

// One code with every check spelled out, for the ends of the input and the
// output, where the fast path cannot vouch for a whole group.
Vq01Decoder::Progress Vq01Decoder::DecodeOneChecked(Input& in, Output& out)
{
    const std::size_t available = static_cast<std::size_t>(in.end - in.next) * 8 - (in.next == in.end ? 0 : bitOffset_);
    std::uint32_t word = 0;
    for (int i = 0; i < 4 && in.next + i < in.end; ++i)
        word |= std::uint32_t{in.next[i]} << (24 - 8 * i);
    word <<= bitOffset_;
    const bool isMatch = available > 0 && (word >> 31) != 0;
    const unsigned bits = isMatch ? vq01::kMatchBits : vq01::kLiteralBits;
    if (available < bits)
        return in.isLast ? Fail(DecompressInputEnded) : NeedInput;

    if (!isMatch) {
        if (out.next == out.end)
            return NeedOutputRoom;
        *out.next++ = static_cast<std::uint8_t>(word >> 23);
        --remaining_;
    } else {
        const std::uint32_t distance = ((word >> 18) & 0x1FFF) + vq01::kMinDistance;
        const std::uint32_t length = ((word >> 14) & 0xF) + vq01::kMinMatch;
        if (length > remaining_)
            return Fail(DecompressMatchPastEnd);
        if (distance > static_cast<std::size_t>(out.next - out.historyStart))
            return Fail(DecompressDistanceBeforeStart);
        if (length > static_cast<std::size_t>(out.end - out.next))
            return NeedOutputRoom;
        // Byte by byte: a source fewer bytes back than the length repeats itself.
        for (std::uint32_t i = 0; i < length; ++i, ++out.next)
            *out.next = *(out.next - distance);
        remaining_ -= length;
    }
    bitOffset_ += bits;
    in.next += bitOffset_ >> 3;
    bitOffset_ &= 7;
    return Finished;
}

Vq01Decoder::Progress Vq01Decoder::Run(Input& in, Output& out)
{
    // A scratch target for the copy a literal makes, so that literals and
    // matches run the same instructions: which one a code is, is a coin
    // toss to the processor, and a mispredicted branch per code costs more
    // than the copy.
    std::uint8_t scratch[24];
    while (remaining_ != 0) {
        if (in.end - in.next < kGroupInput || out.end - out.next < kGroupRoom || remaining_ < kGroupOutput) {
            const Progress step = DecodeOneChecked(in, out);
            if (step != Finished)
                return step;
            continue;
        }
        const std::uint8_t* next = in.next;
        unsigned offset = bitOffset_;
        std::uint8_t* o = out.next;
        for (unsigned code = 0; code < kGroupCodes; ++code) {
            const std::uint32_t word = LoadBigEndian32(next) << offset;
            // All ones for a match, zero for a literal.
            const std::uint32_t matchMask = 0u - (word >> 31);
            const std::uint32_t distance = (((word >> 18) & 0x1FFF) + vq01::kMinDistance) & matchMask;
            const std::uint32_t length = 1 + ((((word >> 14) & 0xF) + vq01::kMinMatch - 1) & matchMask);
            if (distance > static_cast<std::size_t>(o - out.historyStart)) {
                out.next = o;
                in.next = next;
                bitOffset_ = offset;
                return Fail(DecompressDistanceBeforeStart);
            }
            *o = static_cast<std::uint8_t>(word >> 23);
            if (distance - vq01::kMinDistance < 8 - vq01::kMinDistance) {
                // Fewer than 8 bytes back: byte by byte, so the match repeats itself.
                const std::uint8_t* src = o - distance;
                for (std::uint32_t i = 0; i < length; ++i)
                    o[i] = src[i];
            } else {
                CopyThreeWords(Select(matchMask, o, scratch), Select(matchMask, o - distance, scratch));
            }
            o += length;
            offset += vq01::kLiteralBits + (vq01::kMatchBits - vq01::kLiteralBits) * (word >> 31);
            next += offset >> 3;
            offset &= 7;
        }
        remaining_ -= static_cast<std::uint32_t>(o - out.next);
        out.next = o;
        in.next = next;
        bitOffset_ = offset;
    }
    return Finished;
}

}  // namespace pivral
