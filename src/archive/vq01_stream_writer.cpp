/*
 * Puts the VQ01 header before any code and ends the stream by padding the pending bits and
 * draining the word buffer; until Finish runs, the last bits are not in the stream.
 */
#include "archive/vq01_stream_writer.h"

namespace pivral {

Vq01StreamWriter::Vq01StreamWriter(std::uint32_t contentSize, std::vector<std::uint8_t>* stream)
    : stream_(stream)
{
    // The four tag bytes, then contentSize with its most significant byte first.
    const std::uint8_t header[8] = {'V', 'Q', '0', '1',
                                    static_cast<std::uint8_t>(contentSize >> 24),
                                    static_cast<std::uint8_t>(contentSize >> 16),
                                    static_cast<std::uint8_t>(contentSize >> 8),
                                    static_cast<std::uint8_t>(contentSize)};
    stream_->insert(stream_->end(), header, header + sizeof header);
}

void Vq01StreamWriter::Flush()
{
    stream_->insert(stream_->end(), buffer_, buffer_ + 4 * bufferedWords_);
    bufferedWords_ = 0;
}

void Vq01StreamWriter::Finish()
{
    // At most 31 bits are pending: they end in one or two 16-bit units.
    if (pendingBits_ % 16 != 0)
        Put(0, 16 - pendingBits_ % 16);
    Flush();
    // After padding, 0 or 16 bits remain (5 pending bits get 11 zero bits). They follow the
    // buffered words as two bytes, so the stream keeps the codes in order.
    for (unsigned shift = pendingBits_; shift > 0;) {
        shift -= 8;
        stream_->push_back(static_cast<std::uint8_t>(pending_ >> shift));
    }
    pendingBits_ = 0;
}

std::uint64_t Vq01StreamWriter::StreamSize(std::uint64_t codeBits)
{
    // For example, 27 code bits round up to 2 units, so the stream takes 8 + 4 = 12 bytes.
    return 8 + (codeBits + 15) / 16 * 2;
}

}  // namespace pivral
