// The compressor by round trip: any input compresses to a stream that decodes
// back to it, is never larger than all-literal coding, and is the same twice.
#include <cstdint>
#include <algorithm>
#include <cstdlib>
#include <vector>

#include "archive/vq01_compressor.h"
#include "archive/vq01_decoder.h"
#include "archive/vq01_stream_writer.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const auto size32 = static_cast<std::uint32_t>(size);
    std::vector<std::uint8_t> stream;
    if (!pivral::CompressVq01(data, size32, &stream))
        std::abort();
    if (stream.size() > pivral::Vq01StreamWriter::StreamSize(9 * std::uint64_t{size}))
        std::abort();
    std::vector<std::uint8_t> decoded(size);
    if (pivral::Decompress(stream.data(), static_cast<std::uint32_t>(stream.size()), decoded.data(),
                           size32) != pivral::DecompressOk ||
        !std::equal(decoded.begin(), decoded.end(), data))
        std::abort();
    std::vector<std::uint8_t> again;
    if (!pivral::CompressVq01(data, size32, &again) || again != stream)
        std::abort();
    return 0;
}
