#pragma once
// Writes the codes of a VQ01 stream (layout in vq01_decoder.h). It emits what
// it is told; choosing the codes is the compressor's job.
#include <cstdint>
#include <vector>

namespace pivral {

class Vq01StreamWriter {
public:
    // Appends the header for a stream of `contentSize` content bytes. The
    // caller's codes must then produce exactly that many bytes.
    Vq01StreamWriter(std::uint32_t contentSize, std::vector<std::uint8_t>* stream);

    void Literal(std::uint8_t value) { Put(value, 9); }
    // `count` literals of the bytes from `values` on.
    void Literals(const std::uint8_t* values, std::uint32_t count)
    {
        // Three at a time: 27 bits fit beside the fewer than 32 pending.
        for (; count >= 3; count -= 3, values += 3)
            Put((std::uint32_t{values[0]} << 18) | (std::uint32_t{values[1]} << 9) | values[2], 27);
        for (; count != 0; --count, ++values)
            Literal(*values);
    }
    // distance 3..8194, length 3..18; anything else is a caller bug.
    void Match(std::uint32_t distance, std::uint32_t length)
    {
        Put((std::uint32_t{1} << 17) | ((distance - 3) << 4) | (length - 3), 18);
    }
    // Pads the last 16-bit unit with zero bits and appends what is pending:
    // the stream is complete only after this.
    void Finish();

    // Bytes a stream takes whose codes need `codeBits` bits.
    static std::uint64_t StreamSize(std::uint64_t codeBits);

private:
    // Whole 32-bit words go into a small buffer that is appended to the
    // stream when full: a code costs a few register operations, not a
    // vector call per byte.
    static constexpr unsigned kBufferWords = 1024;

    void Put(std::uint32_t value, unsigned bitCount)
    {
        pending_ = (pending_ << bitCount) | value;
        pendingBits_ += bitCount;
        if (pendingBits_ >= 32) {
            pendingBits_ -= 32;
            const auto word = static_cast<std::uint32_t>(pending_ >> pendingBits_);
            std::uint8_t* out = buffer_ + 4 * bufferedWords_;
            out[0] = static_cast<std::uint8_t>(word >> 24);
            out[1] = static_cast<std::uint8_t>(word >> 16);
            out[2] = static_cast<std::uint8_t>(word >> 8);
            out[3] = static_cast<std::uint8_t>(word);
            if (++bufferedWords_ == kBufferWords)
                Flush();
        }
    }
    void Flush();

    std::vector<std::uint8_t>* stream_;
    std::uint64_t pending_ = 0;  // the low pendingBits_ bits are not written yet
    unsigned pendingBits_ = 0;   // under 32 between codes
    unsigned bufferedWords_ = 0;
    std::uint8_t buffer_[4 * kBufferWords];
};

}  // namespace pivral
