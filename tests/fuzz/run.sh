#!/usr/bin/env bash
# Builds the archive and interpreter fuzzers (clang, libFuzzer, ASan + UBSan) in build/fuzz and
# runs each briefly from its seed corpus. Fails on any crash, leak or
# sanitizer report. PIVRAL_FUZZ_SECONDS sets the time per target (default 10).
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
build=$root/build/fuzz
seconds=${PIVRAL_FUZZ_SECONDS:-10}
targets=(archive_reader_fuzzer list_walker_fuzzer vq01_decoder_fuzzer vq01_round_trip_fuzzer interpreter_fuzzer)

cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DPIVRAL_FUZZ=ON \
  -DPIVRAL_BENCH=OFF -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_C_COMPILER=clang >/dev/null
cmake --build "$build" -j "${PIVRAL_FUZZ_JOBS:-2}" --target "${targets[@]}"

artifacts=$build/fuzz-artifacts
mkdir -p "$artifacts"
for target in "${targets[@]}"; do
  # New inputs go to a scratch directory: the checked-in seeds stay as they are.
  scratch=$(mktemp -d)
  trap 'rm -rf "$scratch"' EXIT
  echo "== $target (${seconds}s)"
  "$build/tests/fuzz/$target" -max_total_time="$seconds" -print_final_stats=1 \
    -artifact_prefix="$artifacts/$target-" "$scratch" "$root/tests/fuzz/corpus/$target" 2>&1 |
    grep -E '^(stat::number_of_executed_units|stat::peak_rss_mb|==[0-9]+==ERROR|SUMMARY)|Done [0-9]+ runs' || true
  # grep hides the fuzzer's exit status: take it from the pipeline.
  status=${PIPESTATUS[0]}
  rm -rf "$scratch"
  trap - EXIT
  if [ "$status" -ne 0 ]; then
    echo "$target failed (exit $status); inputs kept under $artifacts" >&2
    exit 1
  fi
done
echo "fuzzers passed"
