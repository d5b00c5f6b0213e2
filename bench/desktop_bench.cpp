// Cost of a window scan on the simulated desktop: EnumWindows over N
// top-level windows, and for each the visibility and the title, as the
// window search reads them. The reference, measured in the same run, does
// the same reads over a plain array of windows (one title copy each), so
// per_window_over_reference is what the desktop adds.
#include <benchmark/benchmark.h>

#include <chrono>
#include <string>
#include <vector>

#include "base/text.h"
#include "platform/sim/sim_platform.h"

namespace {

using Clock = std::chrono::steady_clock;

std::string TitleOf(int index) { return "Document " + std::to_string(index) + " - Text Editor"; }

struct Scan {
    pivral::Platform& platform;
    std::size_t titleBytes = 0;
};

bool ReadWindow(pivral::WindowHandle window, void* context)
{
    Scan& scan = *static_cast<Scan*>(context);
    if (!scan.platform.IsWindowVisible(window)) return true;
    scan.titleBytes += scan.platform.GetWindowText(window, static_cast<int>(pivral::kMaxText)).size();
    return true;
}

struct PlainWindow {
    bool visible;
    std::string title;
};

std::size_t ScanPlain(const std::vector<PlainWindow>& windows)
{
    std::size_t titleBytes = 0;
    for (const PlainWindow& window : windows) {
        if (!window.visible) continue;
        const std::string title = window.title.substr(0, pivral::kMaxText - 1);
        titleBytes += title.size();
    }
    return titleBytes;
}

void BM_WindowScan(benchmark::State& state)
{
    const int count = static_cast<int>(state.range(0));
    pivral::SimPlatform platform;
    std::vector<PlainWindow> plain;
    for (int i = 0; i < count; ++i) {
        platform.AddWindow(TitleOf(i));
        plain.push_back(PlainWindow{true, TitleOf(i)});
    }
    // The window search starts right after its own windows were made: so does the scan.
    double desktopSeconds = 0;
    double referenceSeconds = 0;
    for (auto _ : state) {
        Scan scan{platform};
        const Clock::time_point start = Clock::now();
        platform.EnumWindows(ReadWindow, &scan);
        const Clock::time_point middle = Clock::now();
        const std::size_t plainBytes = ScanPlain(plain);
        const Clock::time_point end = Clock::now();
        if (scan.titleBytes != plainBytes) state.SkipWithError("the scans read different titles");
        benchmark::DoNotOptimize(plainBytes);
        desktopSeconds += std::chrono::duration<double>(middle - start).count();
        referenceSeconds += std::chrono::duration<double>(end - middle).count();
    }
    const double windows = static_cast<double>(state.iterations()) * count;
    state.counters["per_window_ns"] = desktopSeconds * 1e9 / windows;
    state.counters["reference_per_window_ns"] = referenceSeconds * 1e9 / windows;
    state.counters["per_window_over_reference"] = desktopSeconds / referenceSeconds;
}

BENCHMARK(BM_WindowScan)->Arg(10)->Arg(100)->Arg(1000);

}  // namespace

BENCHMARK_MAIN();
