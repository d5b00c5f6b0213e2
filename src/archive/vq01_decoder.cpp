#include "archive/vq01_decoder.h"

#include <cstring>

namespace pivral {
namespace {

constexpr std::uint8_t kMagic[4] = {'V', 'Q', '0', '1'};

// Every code is one or two 9-bit units, so codes start on unit boundaries,
// and 8 units fill exactly 9 bytes: unit u of such a block starts at byte u,
// bit u. The fast path decodes a block at a time. Where its codes start
// depends only on the 8 units' flag bits and on whether the block's first
// unit ends a match begun in the block before; a table answers that, so no
// code waits for the previous one to learn where it starts.
constexpr unsigned kBlockUnits = 8;
constexpr unsigned kBlockBytes = 9;
// The last unit's code reads 4 bytes from byte 7: through byte 10.
constexpr std::ptrdiff_t kBlockInput = 11;
// A block produces at most 4 matches of 18 bytes, and a match writes up to
// 24 bytes from where it starts (see CopyThreeWords), a run of literals 8.
constexpr std::uint32_t kBlockOutput = 4 * vq01::kMaxMatch;
constexpr std::ptrdiff_t kBlockRoom = kBlockOutput + 24;

// kCodeStarts[carry * 256 + flags]: bit u set when a code starts at unit u
// of a block whose unit u has flag bit u of `flags`, and whose unit 0 ends
// the match of the block before when `carry` is 1. Bit 8 is the next
// block's carry.
struct CodeStartTable {
    std::uint16_t entry[2 * 256];
};

constexpr CodeStartTable MakeCodeStartTable()
{
    CodeStartTable table{};
    for (unsigned carry = 0; carry < 2; ++carry) {
        for (unsigned flags = 0; flags < 256; ++flags) {
            unsigned starts = 0, unit = carry;
            while (unit < kBlockUnits) {
                starts |= 1u << unit;
                unit += 1 + ((flags >> unit) & 1);
            }
            table.entry[carry * 256 + flags] = static_cast<std::uint16_t>(starts | (unit - kBlockUnits) << 8);
        }
    }
    return table;
}

constexpr CodeStartTable kCodeStarts = MakeCodeStartTable();

std::uint32_t LoadBigEndian32(const std::uint8_t* p)
{
    return (std::uint32_t{p[0]} << 24) | (std::uint32_t{p[1]} << 16) | (std::uint32_t{p[2]} << 8) | p[3];
}

// A block's 9 bytes, read as two big-endian words and a last byte: unit u
// starts at bit 9u from the top. What the fast path needs of every unit,
// gathered with shifts and masks instead of a pass per unit.
struct BlockUnits {
    explicit BlockUnits(const std::uint8_t* block)
        : high(LoadBigEndian32(block)), low(LoadBigEndian32(block + 4)), last(block[8])
    {
    }

    // Bit u: the flag bit of unit u. The flags of units 0-3 sit at bits 31,
    // 22, 13 and 4 of `high`, those of units 4-7 at bits 27, 18, 9 and 0 of
    // `low`; one multiply gathers each four without carries.
    unsigned Flags() const
    {
        constexpr std::uint32_t kGather = 0x40100401u;
        const std::uint32_t first = (((high >> 4) & 0x08040201u) * kGather) >> 27;
        const std::uint32_t second = ((low & 0x08040201u) * kGather) >> 27;
        return (first & 0xF) | (second & 0xF) << 4;
    }

    // The 8 bits after each unit's flag, unit u in byte u (lowest first).
    std::uint64_t LiteralBytes() const
    {
        const std::uint32_t first = ((high >> 23) & 0xFFu) | ((high >> 6) & 0xFF00u) | ((high << 11) & 0xFF0000u) |
                                    (((high << 28) | (low >> 4)) & 0xFF000000u);
        const std::uint32_t second =
            ((low >> 19) & 0xFFu) | ((low >> 2) & 0xFF00u) | ((low << 15) & 0xFF0000u) | std::uint32_t{last} << 24;
        return first | std::uint64_t{second} << 32;
    }

    std::uint32_t high, low;
    std::uint8_t last;
};

// Writes the 8 bytes of a word, lowest first: one store on the little-endian
// processors the runner is built for.
inline void StoreBytes(std::uint8_t* to, std::uint64_t bytes)
{
    static_assert(__BYTE_ORDER__ == __ORDER_LITTLE_ENDIAN__, "StoreBytes stores the word as it is");
    std::memcpy(to, &bytes, sizeof bytes);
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

// A match byte by byte, exactly `length` bytes: a source fewer bytes back
// than the length repeats itself.
inline void CopyByteByByte(std::uint8_t* dst, std::uint32_t distance, std::uint32_t length)
{
    const std::uint8_t* const src = dst - distance;
    for (std::uint32_t i = 0; i < length; ++i)
        dst[i] = src[i];
}

}  // namespace

DecompressResult ReadVq01Header(const std::uint8_t* input, std::uint32_t inputSize,
                                std::uint32_t* contentSize)
{
    if (inputSize < sizeof kMagic || std::memcmp(input, kMagic, sizeof kMagic) != 0)
        return DecompressBadMagic;
    if (inputSize < vq01::kHeaderSize)
        return DecompressInputEnded;
    *contentSize = LoadBigEndian32(input + 4);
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
        CopyByteByByte(out.next, distance, length);
        out.next += length;
        remaining_ -= length;
    }
    bitOffset_ += bits;
    in.next += bitOffset_ >> 3;
    bitOffset_ &= 7;
    return Finished;
}

Vq01Decoder::Progress Vq01Decoder::Run(Input& in, Output& out)
{
    const std::uint8_t* const history = out.historyStart;
    // The input starts at the first byte not yet consumed; the bytes before it
    // may be gone. A block that starts before it (its first unit ends a match
    // decoded before this call) goes code by code.
    const std::uint8_t* const firstByte = in.next;
    while (remaining_ != 0) {
        // bitOffset_ is also the unit's place in its block: the fast path
        // starts on a block's first unit, or on its second after a match.
        if (bitOffset_ > 1 || bitOffset_ > static_cast<std::size_t>(in.next - firstByte) ||
            in.end - in.next < kBlockInput || out.end - out.next < kBlockRoom ||
            remaining_ < kBlockOutput + vq01::kMaxMatch) {
            const Progress step = DecodeOneChecked(in, out);
            if (step != Finished)
                return step;
            continue;
        }
        const std::uint8_t* const block = in.next - bitOffset_;
        const BlockUnits units(block);
        const unsigned flags = units.Flags();
        const unsigned entry = kCodeStarts.entry[bitOffset_ * 256 + flags];
        const std::uint64_t literals = units.LiteralBytes();
        // The block is literals broken by matches: one pass per match writes
        // the literals before it with a single store (their bytes were all
        // gathered above, and any extra bytes are overwritten by what
        // follows), then the match. Whether a code is a literal or a match,
        // a coin toss to the processor, takes no branch of its own.
        std::uint8_t* o = out.next;
        unsigned next = bitOffset_;  // the first unit not yet decoded
        for (unsigned matches = entry & flags; matches != 0; matches &= matches - 1) {
            const unsigned unit = static_cast<unsigned>(__builtin_ctz(matches));
            StoreBytes(o, literals >> (8 * next));
            o += unit - next;
            next = unit + 2;
            const std::uint32_t word = LoadBigEndian32(block + unit) << unit;
            const std::uint32_t distance = ((word >> 18) & 0x1FFF) + vq01::kMinDistance;
            const std::uint32_t length = ((word >> 14) & 0xF) + vq01::kMinMatch;
            if (static_cast<std::size_t>(o - history) < distance) {
                // Reported at the failing code: what came before it stays produced.
                remaining_ -= static_cast<std::uint32_t>(o - out.next);
                out.next = o;
                in.next = block + unit;
                bitOffset_ = unit;
                return Fail(DecompressDistanceBeforeStart);
            }
            if (distance < 8) {
                CopyByteByByte(o, distance, length);
            } else {
                CopyThreeWords(o, o - distance);
            }
            o += length;
        }
        // The literals after the last match (none when it ends in the next block).
        StoreBytes(o, literals >> (8 * (next & 7)));
        bitOffset_ = entry >> 8;
        o += kBlockUnits + bitOffset_ - next;
        remaining_ -= static_cast<std::uint32_t>(o - out.next);
        out.next = o;
        in.next = block + kBlockBytes + bitOffset_;
    }
    return Finished;
}

}  // namespace pivral
