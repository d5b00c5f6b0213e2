// Decoding speed of the runner's VQ01 decoder, built into both builds so the
// figure users get (the 32-bit Windows runner, optimised for size) can be
// measured under Wine next to the host's:
//
//   decode_speed [MB [ROUNDS]]      (defaults 16 and 20)
//
// The corpus is made in the program, the same bytes on every system: half
// text (words of a fixed vocabulary with a skewed frequency, lines and
// punctuation), half structured binary (records of counters, small numbers,
// zeros and noise), a mix whose share of literal codes is close to that of a
// real script archive. Rounds of decoding alternate with rounds of memcpy of
// the same size; both are timed in the thread's CPU time (on a shared
// machine, time spent waiting for a core is not the decoder's), summed over
// all rounds, and printed with their ratio, so a busy machine moves both
// figures alike. A benchmark: it asserts nothing beyond the decoded bytes
// being right.
#ifdef _WIN32
#include <windows.h>
#else
#include <time.h>
#endif

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "archive/vq01_compressor.h"
#include "archive/vq01_decoder.h"

namespace {

using Bytes = std::vector<std::uint8_t>;

struct Lcg {
    std::uint32_t state;
    std::uint32_t Next(std::uint32_t range)
    {
        state = state * 1664525u + 1013904223u;
        return static_cast<std::uint32_t>((std::uint64_t{state >> 8} * range) >> 24);
    }
};

void AppendText(std::size_t size, Lcg& rng, Bytes* out)
{
    std::vector<std::string> words;
    for (int i = 0; i < 500; ++i) {
        std::string word;
        const std::uint32_t length = 2 + rng.Next(9);
        for (std::uint32_t j = 0; j < length; ++j)
            word += static_cast<char>('a' + rng.Next(26));
        words.push_back(word);
    }
    const std::size_t end = out->size() + size;
    std::uint32_t column = 0;
    while (out->size() < end) {
        // A cubed uniform draw favours the first words, as text does.
        const std::uint64_t r = rng.Next(500);
        const std::string& word = words[r * r * r / (500 * 500)];
        out->insert(out->end(), word.begin(), word.end());
        column += static_cast<std::uint32_t>(word.size()) + 1;
        const std::uint32_t p = rng.Next(20);
        out->push_back(column > 70 ? '\n' : p == 0 ? ',' : p == 1 ? '.' : ' ');
        if (column > 70)
            column = 0;
    }
    out->resize(end);
}

void AppendBinary(std::size_t size, Lcg& rng, Bytes* out)
{
    const std::size_t end = out->size() + size;
    std::uint32_t counter = 0;
    while (out->size() < end) {
        const std::uint32_t fields[4] = {counter++, rng.Next(100), 0, rng.Next(1u << 24) * 256u};
        for (std::uint32_t field : fields)
            for (int i = 0; i < 4; ++i)
                out->push_back(static_cast<std::uint8_t>(field >> (8 * i)));
        for (std::uint32_t i = rng.Next(6); i > 0; --i)
            out->push_back(static_cast<std::uint8_t>(rng.Next(256)));
    }
    out->resize(end);
}

// CPU time of the calling thread, in seconds.
double ThreadSeconds()
{
#ifdef _WIN32
    FILETIME created, exited, kernel, user;
    GetThreadTimes(GetCurrentThread(), &created, &exited, &kernel, &user);
    const auto ticks = [](const FILETIME& t) {
        return static_cast<double>((std::uint64_t{t.dwHighDateTime} << 32) | t.dwLowDateTime);
    };
    return (ticks(kernel) + ticks(user)) * 1e-7;
#else
    timespec now;
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
#endif
}

// Literal codes of a stream, as a share of all codes.
double LiteralShare(const Bytes& stream, std::uint32_t contentSize)
{
    std::uint64_t literals = 0, codes = 0, produced = 0, bit = 64;
    auto read = [&](unsigned n) {
        std::uint32_t v = 0;
        for (unsigned i = 0; i < n; ++i, ++bit)
            v = (v << 1) | ((stream[bit / 8] >> (7 - bit % 8)) & 1);
        return v;
    };
    while (produced < contentSize) {
        ++codes;
        if (read(1) == 0) {
            read(8);
            ++literals;
            ++produced;
        } else {
            read(13);
            produced += read(4) + 3;
        }
    }
    return codes == 0 ? 0 : static_cast<double>(literals) / static_cast<double>(codes);
}

}  // namespace

int main(int argc, char** argv)
{
    const std::size_t megabytes = argc > 1 ? static_cast<std::size_t>(std::atoi(argv[1])) : 16;
    const std::size_t size = megabytes << 20;
    Lcg rng{12345};
    Bytes corpus;
    AppendText(size / 2, rng, &corpus);
    AppendBinary(size - size / 2, rng, &corpus);

    Bytes stream;
    const double compressStart = ThreadSeconds();
    if (!pivral::CompressVq01(corpus.data(), static_cast<std::uint32_t>(corpus.size()), &stream)) {
        std::fprintf(stderr, "decode_speed: out of memory\n");
        return 1;
    }
    const double compressSeconds = ThreadSeconds() - compressStart;

    // Windows counts thread time in 10 ms ticks: many rounds, summed.
    const int kRounds = argc > 2 ? std::atoi(argv[2]) : 20;
    constexpr int kCopiesPerRound = 10;
    Bytes output(corpus.size());
    double decodeSeconds = 0, copySeconds = 0;
    for (int round = 0; round < kRounds; ++round) {
        double start = ThreadSeconds();
        const pivral::DecompressResult result =
            pivral::Decompress(stream.data(), static_cast<std::uint32_t>(stream.size()), output.data(),
                               static_cast<std::uint32_t>(output.size()));
        decodeSeconds += ThreadSeconds() - start;
        if (result != pivral::DecompressOk || output != corpus) {
            std::fprintf(stderr, "decode_speed: the stream did not decode to the corpus\n");
            return 1;
        }
        std::fill(output.begin(), output.end(), 0);
        start = ThreadSeconds();
        for (int copy = 0; copy < kCopiesPerRound; ++copy) {
            std::memcpy(output.data(), corpus.data(), corpus.size());
            output[static_cast<std::size_t>(copy)] ^= 1;  // keeps every copy
        }
        copySeconds += (ThreadSeconds() - start) / kCopiesPerRound;
    }
    const double mb = static_cast<double>(corpus.size()) / 1e6;
    if (kRounds <= 0)
        return 0;
    const double meanDecode = decodeSeconds / kRounds, meanCopy = copySeconds / kRounds;
    std::printf("corpus %.1f MB, stream %.1f MB (%.3f), literal codes %.1f%%, compressed at %.1f MB/s\n", mb,
                static_cast<double>(stream.size()) / 1e6, static_cast<double>(stream.size()) / static_cast<double>(corpus.size()),
                100.0 * LiteralShare(stream, static_cast<std::uint32_t>(corpus.size())), mb / compressSeconds);
    std::printf("decode %.0f MB/s, memcpy %.0f MB/s, decode takes %.1f x memcpy's time (%zu-bit build)\n",
                mb / meanDecode, mb / meanCopy, meanDecode / meanCopy, sizeof(void*) * 8);
    return 0;
}
