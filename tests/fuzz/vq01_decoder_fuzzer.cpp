// The decoder on raw streams: the whole-block decode must stay inside its
// blocks, and the resumable decode in small pieces (as ExtractToFile uses it)
// must reach the same result and bytes.
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "archive/vq01_decoder.h"

namespace {

constexpr std::uint32_t kMaxContent = 1 << 20;

void Require(bool condition)
{
    if (!condition)
        std::abort();
}

// Decodes with 5-byte input pieces and a window of 8194 + 40 bytes.
bool DecodeInPieces(const std::uint8_t* data, std::size_t size, std::uint32_t contentSize,
                    std::vector<std::uint8_t>* produced)
{
    pivral::Vq01Decoder decoder;
    decoder.Begin(contentSize);
    const std::size_t units = size & ~std::size_t{1};
    std::size_t fed = pivral::vq01::kHeaderSize;
    std::vector<std::uint8_t> input;
    std::vector<std::uint8_t> window(pivral::vq01::kMaxDistance + 40);
    pivral::Vq01Decoder::Input in{nullptr, nullptr, fed == units};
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
            std::vector<std::uint8_t> next(in.next, in.end);
            const std::size_t take = units - fed < 5 ? units - fed : 5;
            next.insert(next.end(), data + fed, data + fed + take);
            fed += take;
            input.swap(next);
            in = {input.data(), input.data() + input.size(), fed == units};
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
    // Exactly T bytes, so ASan sees any write past the block.
    std::vector<std::uint8_t> whole(contentSize);
    const pivral::DecompressResult result = pivral::Decompress(data, size32, whole.data(), contentSize);

    std::vector<std::uint8_t> pieces;
    const bool piecesOk = DecodeInPieces(data, size, contentSize, &pieces);
    Require(piecesOk == (result == pivral::DecompressOk));
    if (piecesOk)
        Require(pieces == whole);
    return 0;
}
