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
    // distance 3..8194, length 3..18; anything else is a caller bug.
    void Match(std::uint32_t distance, std::uint32_t length)
    {
        Put((std::uint32_t{1} << 17) | ((distance - 3) << 4) | (length - 3), 18);
    }
    // Pads the last 16-bit unit with zero bits.
    void Finish();

    // Bytes a stream takes whose codes need `codeBits` bits.
    static std::uint64_t StreamSize(std::uint64_t codeBits);

private:
    void Put(std::uint32_t value, unsigned bitCount)
    {
        pending_ = (pending_ << bitCount) | value;
        pendingBits_ += bitCount;
        while (pendingBits_ >= 16) {
            pendingBits_ -= 16;
            stream_->push_back(static_cast<std::uint8_t>(pending_ >> (pendingBits_ + 8)));
            stream_->push_back(static_cast<std::uint8_t>(pending_ >> pendingBits_));
        }
    }

    std::vector<std::uint8_t>* stream_;
    std::uint64_t pending_ = 0;
    unsigned pendingBits_ = 0;
};

}  // namespace pivral
