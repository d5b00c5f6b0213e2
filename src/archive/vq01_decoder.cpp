#include "archive/vq01_decoder.h"

#include <cstring>

namespace pivral {
namespace {

constexpr std::uint8_t kMagic[4] = {'V', 'Q', '0', '1'};

std::uint64_t LoadBigEndian64(const std::uint8_t* p)
{
    std::uint64_t value = 0;
    for (int i = 0; i < 8; ++i)
        value = (value << 8) | p[i];
    return value;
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
    bits_ = 0;
    bitCount_ = 0;
    remaining_ = contentSize;
    failure_ = DecompressOk;
}

Vq01Decoder::Progress Vq01Decoder::Fail(DecompressResult why)
{
    failure_ = why;
    return Failed;
}

// Tops the bit register up to at least 57 bits while input lasts. The fast
// path loads 8 bytes at once and may leave bits of a not yet consumed byte
// below the counted ones; they are that byte's own bits, so ORing it in again
// later changes nothing.
inline void Vq01Decoder::Refill(Input& in)
{
    if (in.end - in.next >= 8) {
        bits_ |= LoadBigEndian64(in.next) >> bitCount_;
        const unsigned bytes = (63 - bitCount_) >> 3;
        in.next += bytes;
        bitCount_ += bytes * 8;
        return;
    }
    while (bitCount_ <= 56 && in.next < in.end) {
        bits_ |= std::uint64_t{*in.next++} << (56 - bitCount_);
        bitCount_ += 8;
    }
}

Vq01Decoder::Progress Vq01Decoder::Run(Input& in, Output& out)
{
    while (remaining_ != 0) {
        if (bitCount_ < vq01::kMatchBits) {
            Refill(in);
            if (bitCount_ < vq01::kMatchBits) {
                if (!in.isLast)
                    return NeedInput;
                // The last input: a code is damaged only if its own bits are missing.
                const bool isMatch = bitCount_ > 0 && (bits_ >> 63) != 0;
                const unsigned needed = isMatch ? vq01::kMatchBits : vq01::kLiteralBits;
                if (bitCount_ < needed)
                    return Fail(DecompressInputEnded);
            }
        }

        if ((bits_ >> 63) == 0) {
            if (out.next == out.end)
                return NeedOutputRoom;
            *out.next++ = static_cast<std::uint8_t>(bits_ >> 55);
            bits_ <<= vq01::kLiteralBits;
            bitCount_ -= vq01::kLiteralBits;
            --remaining_;
            continue;
        }

        const std::uint32_t distance = static_cast<std::uint32_t>((bits_ >> 50) & 0x1FFF) + vq01::kMinDistance;
        const std::uint32_t length = static_cast<std::uint32_t>((bits_ >> 46) & 0xF) + vq01::kMinMatch;
        if (length > remaining_)
            return Fail(DecompressMatchPastEnd);
        if (distance > static_cast<std::uint64_t>(out.next - out.historyStart))
            return Fail(DecompressDistanceBeforeStart);
        if (length > static_cast<std::uint64_t>(out.end - out.next))
            return NeedOutputRoom;

        std::uint8_t* dst = out.next;
        const std::uint8_t* src = dst - distance;
        if (distance >= 8 && out.end - dst >= 24) {
            // Whole words: each reads only bytes already final, since the
            // source stays at least 8 bytes behind. Bytes written past the
            // match are rewritten by the codes that follow.
            std::memcpy(dst, src, 8);
            std::memcpy(dst + 8, src + 8, 8);
            std::memcpy(dst + 16, src + 16, 8);
        } else {
            // Overlapping copy: byte by byte, so the match repeats itself.
            for (std::uint32_t i = 0; i < length; ++i)
                dst[i] = src[i];
        }
        out.next = dst + length;
        bits_ <<= vq01::kMatchBits;
        bitCount_ -= vq01::kMatchBits;
        remaining_ -= length;
    }
    return Finished;
}

}  // namespace pivral
