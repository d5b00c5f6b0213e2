// Speed and working memory of the VQ01 compressor on each kind of input,
// against zlib -9 on the same bytes in the same run (the machine is shared,
// so only the ratio is worth comparing between runs).
//
//   compressor_bench                     8 MB per kind
//   PIVRAL_BENCH_MB=32 compressor_bench  a larger input per kind
//   PIVRAL_BENCH_KIND=zeros ...          one kind only (e.g. under callgrind)
//
// Working memory is the most the compressor holds at once beyond its output
// stream, counted by replacing the global allocator in this program. The
// stream's room that its bytes leave unused is shown on its own ("spare").
#include <malloc.h>
#include <zlib.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <new>
#include <random>
#include <string>
#include <vector>

#include "archive/vq01_compressor.h"

namespace {

std::atomic<std::size_t> liveBytes{0};
std::atomic<std::size_t> peakBytes{0};

void CountAllocation(std::size_t size)
{
    const std::size_t live = liveBytes += size;
    std::size_t peak = peakBytes;
    while (live > peak && !peakBytes.compare_exchange_weak(peak, live)) {
    }
}

}  // namespace

// Counted by the size the C library really reserved, which delete knows too.
void* operator new(std::size_t size)
{
    void* block = std::malloc(size);
    if (!block)
        throw std::bad_alloc();
    CountAllocation(malloc_usable_size(block));
    return block;
}
void* operator new[](std::size_t size) { return operator new(size); }
void operator delete(void* p) noexcept
{
    if (!p)
        return;
    liveBytes -= malloc_usable_size(p);
    std::free(p);
}
void operator delete[](void* p) noexcept { operator delete(p); }
void operator delete(void* p, std::size_t) noexcept { operator delete(p); }
void operator delete[](void* p, std::size_t) noexcept { operator delete(p); }

namespace {

namespace fs = std::filesystem;
using Bytes = std::vector<std::uint8_t>;

// Text from /usr/share/doc in sorted path order: the same bytes on a given
// system, repeated if there is too little of it.
Bytes RealText(std::size_t size)
{
    std::vector<fs::path> paths;
    std::error_code error;
    for (fs::recursive_directory_iterator it("/usr/share/doc", fs::directory_options::skip_permission_denied, error),
         end;
         it != end; it.increment(error)) {
        if (error)
            break;
        if (!it->is_symlink() && it->is_regular_file() && it->path().extension() != ".gz")
            paths.push_back(it->path());
    }
    std::sort(paths.begin(), paths.end());
    Bytes out;
    for (const fs::path& p : paths) {
        if (out.size() >= size)
            break;
        std::ifstream in(p, std::ios::binary);
        out.insert(out.end(), std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    for (std::size_t i = 0; out.size() < size; ++i)
        out.push_back(out.empty() ? 'x' : out[i]);
    out.resize(size);
    return out;
}

// A script-like paragraph repeated with a small change per copy: long
// matches everywhere, the case where chains of equal prefixes grow.
Bytes RepetitiveText(std::size_t size)
{
    const std::string line = "WinWait, Untitled - Editor, , 5\nSend, Hello{Enter}\nSleep, 100\n";
    Bytes out;
    for (unsigned i = 0; out.size() < size; ++i) {
        out.insert(out.end(), line.begin(), line.end());
        out.push_back(static_cast<std::uint8_t>('0' + i % 10));
    }
    out.resize(size);
    return out;
}

// A short pattern repeated without change: two equally cheap parses run side
// by side to the end, the case where the compressor keeps the most undecided.
Bytes ShortPeriod(std::size_t size)
{
    const std::string pattern = "abaaaaaaababaabb";
    Bytes out(size);
    for (std::size_t i = 0; i < size; ++i)
        out[i] = static_cast<std::uint8_t>(pattern[i % pattern.size()]);
    return out;
}

Bytes Random(std::size_t size)
{
    std::mt19937 generator(11);
    Bytes out(size);
    for (std::uint8_t& b : out)
        b = static_cast<std::uint8_t>(generator());
    return out;
}

double Seconds(std::chrono::steady_clock::time_point start)
{
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

struct Figures {
    double mbPerSecond;
    double workingBytesPerInputByte;
    double spareBytesPerInputByte;  // stream capacity its bytes do not use
    std::size_t outputSize;
};

Figures MeasureVq01(const Bytes& input)
{
    Bytes stream;
    const std::size_t before = liveBytes;
    peakBytes = before;
    const auto start = std::chrono::steady_clock::now();
    if (!pivral::CompressVq01(input.data(), static_cast<std::uint32_t>(input.size()), &stream))
        std::abort();
    const double seconds = Seconds(start);
    const double n = static_cast<double>(input.size());
    const double working = static_cast<double>(peakBytes - before - stream.capacity());
    const double spare = static_cast<double>(stream.capacity() - stream.size());
    return {n / 1e6 / seconds, working / n, spare / n, stream.size()};
}

Figures MeasureZlib(const Bytes& input)
{
    Bytes out(compressBound(static_cast<uLong>(input.size())));
    uLongf outSize = static_cast<uLongf>(out.size());
    const auto start = std::chrono::steady_clock::now();
    if (compress2(out.data(), &outSize, input.data(), static_cast<uLong>(input.size()), 9) != Z_OK)
        std::abort();
    const double seconds = Seconds(start);
    return {static_cast<double>(input.size()) / 1e6 / seconds, 0, 0, outSize};
}

}  // namespace

int main()
{
    const char* mb = std::getenv("PIVRAL_BENCH_MB");
    const std::size_t size = static_cast<std::size_t>(mb ? std::atoi(mb) : 8) << 20;
    struct Kind {
        const char* name;
        Bytes bytes;
    };
    const Kind kinds[] = {{"repetitive text", RepetitiveText(size)},
                          {"zeros", Bytes(size, 0)},
                          {"short period", ShortPeriod(size)},
                          {"random", Random(size)},
                          {"real text", RealText(size)}};
    std::printf("%-16s %10s %10s %9s %16s %14s %11s %11s\n", "input", "vq01 MB/s", "zlib9 MB/s", "vq01/zlib",
                "working B/byte", "spare B/byte", "vq01 ratio", "zlib ratio");
    const char* only = std::getenv("PIVRAL_BENCH_KIND");
    for (const Kind& kind : kinds) {
        if (only && std::string(only) != kind.name)
            continue;
        // Interleaved, best of three: the machine is shared and noisy.
        Figures vq01{0, 0, 0, 0}, zlib{0, 0, 0, 0};
        for (int round = 0; round < 3; ++round) {
            const Figures v = MeasureVq01(kind.bytes);
            const Figures z = MeasureZlib(kind.bytes);
            vq01 = {std::max(vq01.mbPerSecond, v.mbPerSecond), v.workingBytesPerInputByte,
                    v.spareBytesPerInputByte, v.outputSize};
            zlib = {std::max(zlib.mbPerSecond, z.mbPerSecond), 0, 0, z.outputSize};
        }
        const double n = static_cast<double>(kind.bytes.size());
        std::printf("%-16s %10.1f %10.1f %9.2f %16.3f %14.3f %11.4f %11.4f\n", kind.name, vq01.mbPerSecond,
                    zlib.mbPerSecond, vq01.mbPerSecond / zlib.mbPerSecond, vq01.workingBytesPerInputByte,
                    vq01.spareBytesPerInputByte, static_cast<double>(vq01.outputSize) / n,
                    static_cast<double>(zlib.outputSize) / n);
    }
    return 0;
}
