// The decoder on raw streams, against a plain reference decoder written for
// the test: the whole-block decode must stay inside its blocks and agree with
// the reference on success and bytes, and the resumable decode in small
// pieces (as ExtractToFile uses it) must reach the same result and bytes.
// Declared sizes are capped at 64 KB and buffers are reused, so a growing
// corpus does not slow every execution down.
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "archive/vq01_decoder.h"
#include "reference_vq01.h"

namespace {

constexpr std::uint32_t kMaxContent = 64 * 1024;

void Require(bool condition)
{
    if (!condition)
        std::abort();
}

// Decodes with 5-byte input pieces and a window of 8194 + 40 bytes.
bool DecodeInPieces(const std::uint8_t* data, std::size_t size, std::uint32_t contentSize,
                    std::vector<std::uint8_t>* produced)
{
    constexpr std::size_t kPiece = 5;
    static std::vector<std::uint8_t> window(pivral::vq01::kMaxDistance + 40);
    // Unconsumed bytes are handed in again in front of the next piece; a code
    // needs at most 18 bits, so they stay few.
    std::uint8_t input[64];
    pivral::Vq01Decoder decoder;
    decoder.Begin(contentSize);
    const std::size_t units = size & ~std::size_t{1};
    std::size_t fed = pivral::vq01::kHeaderSize;
    pivral::Vq01Decoder::Input in{input, input, fed == units};
    pivral::Vq01Decoder::Output out{window.data(), window.data(), window.data() + window.size()};
    std::uint8_t* flushed = window.data();
    for (;;) {
        switch (decoder.Run(in, out)) {
        case pivral::Vq01Decoder::Finished:
            produced->insert(produced->end(), flushed, out.next);
            return true;
        case pivral::Vq01Decoder::Failed:
            return false;
        case pivral::Vq01Decoder::NeedInput: {
            const std::size_t kept = static_cast<std::size_t>(in.end - in.next);
            Require(kept + kPiece <= sizeof input);
            std::memmove(input, in.next, kept);
            const std::size_t take = units - fed < kPiece ? units - fed : kPiece;
            std::memcpy(input + kept, data + fed, take);
            fed += take;
            in = {input, input + kept + take, fed == units};
            break;
        }
        case pivral::Vq01Decoder::NeedOutputRoom: {
            produced->insert(produced->end(), flushed, out.next);
            const std::size_t have = static_cast<std::size_t>(out.next - window.data());
            const std::size_t keep = have < pivral::vq01::kMaxDistance ? have : pivral::vq01::kMaxDistance;
            std::memmove(window.data(), out.next - keep, keep);
            out = {window.data(), window.data() + keep, window.data() + window.size()};
            flushed = out.next;
            break;
        }
        }
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    std::uint32_t contentSize = 0;
    const auto size32 = static_cast<std::uint32_t>(size);
    if (pivral::ReadVq01Header(data, size32, &contentSize) != pivral::DecompressOk) {
        std::uint8_t untouched = 0x5A;
        Require(pivral::Decompress(data, size32, &untouched, 1) != pivral::DecompressOk);
        Require(untouched == 0x5A);
        return 0;
    }
    if (contentSize > kMaxContent)
        return 0;
    // Exactly T bytes at the end of a reused block, so ASan sees any write
    // past it.
    static std::vector<std::uint8_t> block(kMaxContent);
    std::uint8_t* const whole = block.data() + (kMaxContent - contentSize);
    const pivral::DecompressResult result = pivral::Decompress(data, size32, whole, contentSize);

    static std::vector<std::uint8_t> reference;
    const bool referenceOk = pivral::fuzz::ReferenceDecode(data, size, contentSize, &reference);
    Require(referenceOk == (result == pivral::DecompressOk));
    if (referenceOk)
        Require(std::equal(reference.begin(), reference.end(), whole));

    static std::vector<std::uint8_t> pieces;
    pieces.clear();
    const bool piecesOk = DecodeInPieces(data, size, contentSize, &pieces);
    Require(piecesOk == referenceOk);
    if (piecesOk)
        Require(pieces == reference);
    return 0;
}
