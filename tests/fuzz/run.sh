#!/usr/bin/env bash
# Builds the fuzzers (archive reader and decoder, interpreter, pivralc's
# script checker, the runner's command-line splitting, the key sender) with
# clang, libFuzzer, ASan + UBSan (the preset fuzz of CMakePresets.json) in
# build/fuzz and runs each briefly from its seed corpus. Fails on any crash,
# leak or sanitizer report.
# PIVRAL_FUZZ_SECONDS sets the time per target (default 10).
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
build=$root/build/fuzz
seconds=${PIVRAL_FUZZ_SECONDS:-10}
targets=(archive_reader_fuzzer list_walker_fuzzer vq01_decoder_fuzzer vq01_round_trip_fuzzer
  interpreter_fuzzer script_checker_fuzzer command_line_fuzzer key_sender_fuzzer)

(cd "$root" && cmake --preset fuzz >/dev/null)
cmake --build "$build" -j "${PIVRAL_FUZZ_JOBS:-2}" --target "${targets[@]}"

artifacts=$build/fuzz-artifacts
mkdir -p "$artifacts"
for target in "${targets[@]}"; do
  # New inputs go to a scratch directory: the checked-in seeds stay as they are.
  scratch=$(mktemp -d)
  trap 'rm -rf "$scratch"' EXIT
  echo "== $target (${seconds}s)"
  dict=()
  if [ -f "$root/tests/fuzz/$target.dict" ]; then dict=(-dict="$root/tests/fuzz/$target.dict"); fi
  # The fuzzer's own status, not grep's: a fuzzer that fails before it
  # prints a matching line must still fail the run.
  set +e
  "$build/tests/fuzz/$target" -max_total_time="$seconds" -print_final_stats=1 "${dict[@]}" \
    -artifact_prefix="$artifacts/$target-" "$scratch" "$root/tests/fuzz/corpus/$target" 2>&1 |
    grep -E '^(stat::number_of_executed_units|stat::peak_rss_mb|==[0-9]+==ERROR|SUMMARY|ParseDictionaryFile)|Done [0-9]+ runs'
  status=${PIPESTATUS[0]}
  set -e
  rm -rf "$scratch"
  trap - EXIT
  if [ "$status" -ne 0 ]; then
    echo "$target failed (exit $status); inputs kept under $artifacts" >&2
    exit 1
  fi
done
echo "fuzzers passed"
