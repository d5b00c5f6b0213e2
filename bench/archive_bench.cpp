// Throughput of the VQ01 decoder and compressor on a ~50 MB mixed corpus:
// the first half text from /usr/share/doc, the second half programs from
// /usr/bin, each taken in sorted path order so every run sees the same bytes
// on a given system. Nothing is written to the repository.
//
//   archive_bench                      all benchmarks
//   PIVRAL_BENCH_MB=8 archive_bench    a smaller corpus
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "archive/vq01_compressor.h"
#include "archive/vq01_decoder.h"

namespace {

namespace fs = std::filesystem;
using Bytes = std::vector<std::uint8_t>;

// Collects the regular files under root (symlinks skipped, and with wantText also files ending in
// .gz), then appends their bytes in sorted path order. limit caps the total size of out, not what
// this call adds, so a second call tops out up to the new limit. A walk error stops the walk but
// keeps the paths found so far.
void AppendFiles(const char* root, bool wantText, std::size_t limit, Bytes* out)
{
    std::vector<fs::path> paths;
    std::error_code error;
    for (fs::recursive_directory_iterator it(root, fs::directory_options::skip_permission_denied, error), end;
         it != end; it.increment(error)) {
        if (error)
            break;
        if (it->is_symlink() || !it->is_regular_file())
            continue;
        const bool packed = it->path().extension() == ".gz";
        if (wantText && packed)
            continue;  // already compressed: not text
        paths.push_back(it->path());
    }
    // Directory iteration order is unspecified, so sorting is what makes the corpus the same bytes
    // on every run on a given system.
    std::sort(paths.begin(), paths.end());
    for (const fs::path& p : paths) {
        if (out->size() >= limit)
            break;
        // The last file taken is cut short so that out ends at exactly limit bytes; once out is
        // full, the loop stops without reading further files.
        std::ifstream in(p, std::ios::binary);
        Bytes bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        out->insert(out->end(), bytes.begin(), bytes.begin() + std::min(bytes.size(), limit - out->size()));
    }
}

// Built once on first use and shared by both benchmarks. The size is PIVRAL_BENCH_MB megabytes (50
// if unset); for example 8 gives 8 << 20 = 8,388,608 bytes, with text up to 4,194,304 bytes and
// programs filling the rest. If the text is short, the programs take up the difference.
const Bytes& Corpus()
{
    static const Bytes corpus = [] {
        const char* mb = std::getenv("PIVRAL_BENCH_MB");
        const std::size_t total = static_cast<std::size_t>(mb ? std::atoi(mb) : 50) << 20;
        Bytes bytes;
        AppendFiles("/usr/share/doc", true, total / 2, &bytes);
        AppendFiles("/usr/bin", false, total, &bytes);
        return bytes;
    }();
    return corpus;
}

// Compressed once, outside any timed loop; aborts if compression fails. Sizes are passed as 32-bit
// values, so the corpus must stay under 4 GiB.
const Bytes& CompressedCorpus()
{
    static const Bytes stream = [] {
        Bytes s;
        if (!pivral::CompressVq01(Corpus().data(), static_cast<std::uint32_t>(Corpus().size()), &s))
            std::abort();
        return s;
    }();
    return stream;
}

// gzip -9 of the same bytes, for reference only.
std::size_t GzipSize(const Bytes& bytes)
{
    // Writes the bytes to a temporary file, pipes gzip -9 through wc -c and reads back the byte
    // count. Returns 0 if the pipe cannot be opened or the count cannot be read; the file is
    // removed either way.
    const fs::path path = fs::temp_directory_path() / "pivral_bench_corpus.bin";
    std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()),
                                                static_cast<std::streamsize>(bytes.size()));
    std::size_t size = 0;
    if (std::FILE* p = popen(("gzip -9 -c '" + path.string() + "' | wc -c").c_str(), "r")) {
        unsigned long value = 0;
        if (std::fscanf(p, "%lu", &value) == 1)
            size = value;
        pclose(p);
    }
    fs::remove(path);
    return size;
}

// Returns the shortest of repeats wall-clock runs, which is the least disturbed by other load;
// with repeats of 0 it returns 1e30.
double SecondsOf(void (*work)(Bytes*), Bytes* target, int repeats)
{
    double best = 1e30;
    for (int i = 0; i < repeats; ++i) {
        const auto start = std::chrono::steady_clock::now();
        work(target);
        best = std::min(best, std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
    }
    return best;
}

void BM_Decompress(benchmark::State& state)
{
    const Bytes& corpus = Corpus();
    const Bytes& stream = CompressedCorpus();
    // Static, so the output buffer is allocated once and its allocation is never timed.
    static Bytes output(corpus.size());
    // These lambdas capture nothing so they convert to the plain function pointer SecondsOf takes;
    // they reach their data through Corpus() and CompressedCorpus() instead.
    auto decode = [](Bytes* out) {
        const Bytes& s = CompressedCorpus();
        if (pivral::Decompress(s.data(), static_cast<std::uint32_t>(s.size()), out->data(),
                               static_cast<std::uint32_t>(out->size())) != pivral::DecompressOk)
            std::abort();
    };
    auto copy = [](Bytes* out) {
        std::memcpy(out->data(), Corpus().data(), out->size());
        benchmark::ClobberMemory();
    };
    // One untimed decode is checked byte for byte against the corpus, so the timed rounds measure
    // a decoder known to be right.
    decode(&output);
    if (output != corpus)
        std::abort();
    double decodeSeconds = 0;
    // The decode is timed with its own clock and summed, so the counters below can be set against
    // the memcpy time.
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        decode(&output);
        decodeSeconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        benchmark::DoNotOptimize(output.data());
    }
    const double memcpySeconds = SecondsOf(copy, &output, 5);
    const double mb = static_cast<double>(corpus.size()) / 1e6;
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * corpus.size()));
    state.counters["output_MB_per_s"] = mb * static_cast<double>(state.iterations()) / decodeSeconds;
    state.counters["memcpy_MB_per_s"] = mb / memcpySeconds;
    // Mean decode time per iteration over the best memcpy time; for example 20 ms against 5 ms
    // gives 4.
    state.counters["memcpy_over_decode"] =
        (decodeSeconds / static_cast<double>(state.iterations())) / memcpySeconds;
    state.counters["corpus_MB"] = mb;
    (void)stream;
}
BENCHMARK(BM_Decompress)->Unit(benchmark::kMillisecond)->MinTime(2.0);

void BM_Compress(benchmark::State& state)
{
    const Bytes& corpus = Corpus();
    Bytes stream;
    for (auto _ : state) {
        if (!pivral::CompressVq01(corpus.data(), static_cast<std::uint32_t>(corpus.size()), &stream))
            std::abort();
        benchmark::DoNotOptimize(stream.data());
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * corpus.size()));
    state.counters["input_MB"] = static_cast<double>(corpus.size()) / 1e6;
    state.counters["vq01_MB"] = static_cast<double>(stream.size()) / 1e6;
    state.counters["vq01_ratio"] = static_cast<double>(stream.size()) / static_cast<double>(corpus.size());
    state.counters["gzip9_ratio"] = static_cast<double>(GzipSize(corpus)) / static_cast<double>(corpus.size());
}
// A single iteration, since each run also spawns gzip for the reference ratio.
BENCHMARK(BM_Compress)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace

BENCHMARK_MAIN();
