#pragma once
// Decoder of VQ01 streams, the compressed form of archive entries.
//
// Stream layout (bytes):
//   0  4  magic "VQ01"
//   4  4  content size T, big-endian
//   8  .. codes, read as a big-endian bit stream in 16-bit units, until T
//         bytes are produced; bits after the last code are filler:
//           0 bbbbbbbb                       literal byte (9 bits)
//           1 ddddddddddddd llll             copy l+3 bytes from d+3 back (18 bits)
//
// Distances run from 3 to 8194 and lengths from 3 to 18. The decoder trusts
// nothing: a distance before the start of the output, a match running past T,
// input ending before the codes do, and a T that differs from the caller's
// block are each reported with their own code, and it never reads or writes
// outside the blocks it is given.
#include <cstdint>

namespace pivral {

enum DecompressResult : int {
    DecompressOk = 0,
    DecompressBadMagic = 2,              // fewer than 4 bytes, or not "VQ01"; nothing written
    DecompressInputEnded = 20,           // the input ends before the codes (or the size) do
    DecompressDistanceBeforeStart = 21,  // a match reaches before the first output byte
    DecompressMatchPastEnd = 22,         // a match would produce more than T bytes
    DecompressSizeMismatch = 23,         // T differs from the size of the output block
};

namespace vq01 {
inline constexpr std::uint32_t kHeaderSize = 8;
inline constexpr std::uint32_t kMinDistance = 3;
inline constexpr std::uint32_t kMaxDistance = 8194;
inline constexpr std::uint32_t kMinMatch = 3;
inline constexpr std::uint32_t kMaxMatch = 18;
inline constexpr std::uint32_t kLiteralBits = 9;
inline constexpr std::uint32_t kMatchBits = 18;
}  // namespace vq01

// Reads the magic and content size. On DecompressOk, *contentSize holds T.
DecompressResult ReadVq01Header(const std::uint8_t* input, std::uint32_t inputSize,
                                std::uint32_t* contentSize);

// Decodes a whole stream of inputSize bytes into an output block that must be
// exactly T bytes long. A trailing odd byte is ignored: the stream is read in
// two-byte units, so it cannot hold bits of a code.
DecompressResult Decompress(const std::uint8_t* input, std::uint32_t inputSize,
                            std::uint8_t* output, std::uint32_t outputSize);

// The resumable core behind Decompress, also used to decode into a sliding
// window with bounded memory. The caller hands in input and output pieces; Run
// stops when it needs more input, more output room, is done or fails.
class Vq01Decoder {
public:
    struct Input {
        const std::uint8_t* next;
        const std::uint8_t* end;
        bool isLast;  // no input follows `end`
    };
    struct Output {
        const std::uint8_t* historyStart;  // earliest byte a match may copy from
        std::uint8_t* next;
        std::uint8_t* end;
    };
    enum Progress { Finished, NeedInput, NeedOutputRoom, Failed };

    // Starts decoding the codes of a stream whose header announced T bytes.
    void Begin(std::uint32_t contentSize);

    // Decodes codes until one of the stop conditions. Consumed input and
    // produced output are reported by advancing in.next and out.next. Bytes
    // in [in.next, in.end) not consumed must be handed in again, in front of
    // any new input. After NeedOutputRoom the caller must keep at least the
    // last 8194 produced bytes (or all, if fewer) before out.next.
    Progress Run(Input& in, Output& out);

    DecompressResult failure() const { return failure_; }

private:
    Progress Fail(DecompressResult why);
    Progress DecodeOneChecked(Input& in, Output& out);

    // Bits of *in.next already consumed, 0..7: the stream is read through a
    // byte pointer and a bit offset, with no bit register to refill.
    unsigned bitOffset_ = 0;
    std::uint32_t remaining_ = 0;  // bytes of content still to produce
    DecompressResult failure_ = DecompressOk;
};

}  // namespace pivral
