/*
 * Turns the codes chosen by ParseVq01 into either a plan or a finished stream. The parser hands
 * batches of codes to a sink: PlanSink keeps them as a list, and StreamSink passes them to
 * Vq01StreamWriter. Both entry points clear their output first, catch only std::bad_alloc, and
 * report it as false.
 */
#include "archive/vq01_compressor.h"

#include <new>

#include "archive/vq01_decoder.h"
#include "archive/vq01_stream_writer.h"

namespace pivral {
namespace {

class PlanSink final : public Vq01CodeSink {
public:
    explicit PlanSink(std::vector<Vq01Code>* codes) : codes_(codes) {}
    void Codes(const Vq01Code* codes, std::size_t count) override
    {
        for (const Vq01Code* code = codes; code != codes + count; ++code) {
            // A nonzero distance marks a match, which is kept as it is.
            if (code->distance != 0) {
                codes_->push_back(*code);
                continue;
            }
            // Distance 0 is a run of `length` literals from `position`, and the plan gives each
            // its own code of length 1: position 10, length 3 becomes codes at 10, 11 and 12.
            for (std::uint32_t i = 0; i < code->length; ++i)
                codes_->push_back({code->position + i, 0, 1});
        }
    }

private:
    std::vector<Vq01Code>* codes_;
};

class StreamSink final : public Vq01CodeSink {
public:
    StreamSink(const std::uint8_t* data, Vq01StreamWriter* writer) : data_(data), writer_(writer) {}
    void Codes(const Vq01Code* codes, std::size_t count) override
    {
        for (const Vq01Code* code = codes; code != codes + count; ++code) {
            if (code->distance != 0) {
                writer_->Match(code->distance, code->length);
                continue;
            }
            // The literal bytes are taken from the input itself, so `data` must stay alive while
            // the sink is used.
            writer_->Literals(data_ + code->position, code->length);
        }
    }

private:
    const std::uint8_t* data_;
    Vq01StreamWriter* writer_;
};

}  // namespace

bool PlanVq01(const std::uint8_t* data, std::uint32_t size, Vq01Plan* plan)
{
    try {
        plan->codes.clear();
        PlanSink sink(&plan->codes);
        plan->codeBits = ParseVq01(data, size, sink);
        return true;
    } catch (const std::bad_alloc&) {
        return false;
    }
}

bool CompressVq01(const std::uint8_t* data, std::uint32_t size, std::vector<std::uint8_t>* stream)
{
    try {
        // Room for the worst case, all literals, so that the stream is never
        // copied while it grows: a copy would briefly hold both, more than
        // the spare room costs (giving that back would copy it too).
        stream->clear();
        // This is computed in 64 bits so that 9 bits for each of up to 2^32 - 1 bytes cannot
        // overflow.
        const std::uint64_t allLiterals = vq01::kLiteralBits * std::uint64_t{size};
        stream->reserve(static_cast<std::size_t>(Vq01StreamWriter::StreamSize(allLiterals)));
        Vq01StreamWriter writer(size, stream);
        StreamSink sink(data, &writer);
        ParseVq01(data, size, sink);
        writer.Finish();
        return true;
    } catch (const std::bad_alloc&) {
        return false;
    }
}

}  // namespace pivral
