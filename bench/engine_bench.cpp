// Cost of an executed line: a tight EnvAdd / IfLess / Goto loop at 32767 lines
// a tick, in a script of 10 lines and in one of 100,000 lines whose loop sits
// at the very end. Reaching a line and finding a label must not depend on the
// script's length, so the two figures should match.
#include <benchmark/benchmark.h>

#include <string>

#include "sim/sim_session.h"

namespace {

std::string LoopScript(int totalLines)
{
    const char* const loop =
        "SetBatchLines, 32767\n"
        "SetEnv, i, 0\n"
        "top:\n"
        "EnvAdd, i, 1\n"
        "IfLess, i, 2000000000, Goto, top\n";
    std::string script = "Goto, start\n";
    for (int line = 0; line < totalLines - 7; ++line) script += "Sleep, 0\n";  // never reached
    script += "start:\n";
    script += loop;
    return script;
}

void BM_ExecutedLine(benchmark::State& state)
{
    pivral::SimSession session(LoopScript(static_cast<int>(state.range(0))));
    pivral::Interpreter& interpreter = session.interpreter;
    // Reach the loop: the first ticks run Goto, the label and SetBatchLines.
    while (interpreter.settings.batchLines == 1) interpreter.Step();
    std::int64_t lines = 0;
    for (auto _ : state) {
        interpreter.Step();
        lines += interpreter.settings.batchLines;
    }
    // Seconds per executed line, shown with an SI prefix (228n is 228 ns).
    state.counters["per_line"] =
        benchmark::Counter(static_cast<double>(lines), benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    state.SetLabel(std::to_string(session.store.MainCount()) + " stored lines");
}

BENCHMARK(BM_ExecutedLine)->Arg(10)->Arg(100000)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
