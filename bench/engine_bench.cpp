// Cost of an executed line: a tight EnvAdd / IfLess / Goto loop at 32767 lines
// a tick, in a script of 10 lines and in one of 100,000 lines whose loop sits
// at the very end. Reaching a line and finding a label must not depend on the
// script's length, so the two figures should match.
//
// Each iteration also runs, interleaved, the same loop written directly in
// C++ with the variable kept as text in a map (what the script's variables
// are): per_line_over_reference is the interpreter's cost per line against
// that floor, measured in the same run.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <map>
#include <string>

#include "sim/sim_session.h"

namespace {

using Clock = std::chrono::steady_clock;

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

// The loop's work without an interpreter: per pass, read the text, add one,
// write it back, read it again and compare. A pass is three script lines
// (the label, EnvAdd, IfLess with its Goto).
constexpr int kLinesPerPass = 3;

int ReferencePasses(std::map<std::string, std::string>& variables, int passes)
{
    int done = 0;
    for (; done < passes; ++done) {
        std::string& value = variables["I"];
        value = std::to_string(std::atoi(value.c_str()) + 1);
        if (!(std::atoi(variables["I"].c_str()) < 2000000000)) break;
    }
    return done;
}

void BM_ExecutedLine(benchmark::State& state)
{
    pivral::SimSession session(LoopScript(static_cast<int>(state.range(0))));
    pivral::Interpreter& interpreter = session.interpreter;
    // Reach the loop: the first ticks run Goto, the label and SetBatchLines.
    while (interpreter.settings.batchLines == 1) interpreter.Step();
    std::map<std::string, std::string> variables{{"I", "0"}};
    double engineSeconds = 0;
    double referenceSeconds = 0;
    std::int64_t lines = 0;
    for (auto _ : state) {
        const Clock::time_point start = Clock::now();
        interpreter.Step();
        const Clock::time_point middle = Clock::now();
        benchmark::DoNotOptimize(ReferencePasses(variables, interpreter.settings.batchLines / kLinesPerPass));
        const Clock::time_point end = Clock::now();
        engineSeconds += std::chrono::duration<double>(middle - start).count();
        referenceSeconds += std::chrono::duration<double>(end - middle).count();
        lines += interpreter.settings.batchLines;
    }
    if (interpreter.flow.runState == pivral::RunState::Ended) state.SkipWithError("the loop ended");
    const double referenceLines = static_cast<double>(lines / kLinesPerPass * kLinesPerPass);
    state.counters["per_line_ns"] = engineSeconds * 1e9 / static_cast<double>(lines);
    state.counters["reference_per_line_ns"] = referenceSeconds * 1e9 / referenceLines;
    state.counters["per_line_over_reference"] =
        (engineSeconds / static_cast<double>(lines)) / (referenceSeconds / referenceLines);
    state.SetLabel(std::to_string(session.store.MainCount()) + " stored lines");
}

BENCHMARK(BM_ExecutedLine)->Arg(10)->Arg(100000)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
