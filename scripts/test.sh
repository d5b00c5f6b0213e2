#!/usr/bin/env bash
# The whole test suite: installs what is missing, then builds and runs the host
# unit tests, the same under AddressSanitizer + UndefinedBehaviorSanitizer, the
# fuzzers briefly on their seed corpora, the win32 build, and the end-to-end
# tests of the real runner under Wine. Each build is configured by its preset
# in CMakePresets.json.
set -euo pipefail
cd "$(dirname "$0")/.."
jobs=$(nproc)

scripts/setup.sh

step() { printf '\n== %s\n' "$*"; }

step "host build and unit tests"
cmake --preset host >/dev/null
cmake --build build/host -j "$jobs"
ctest --test-dir build/host --output-on-failure -j "$jobs"

step "sanitizer build (ASan + UBSan) and unit tests"
cmake --preset asan >/dev/null
cmake --build build/asan -j "$jobs"
ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1 \
  ctest --test-dir build/asan --output-on-failure -j "$jobs"

if [ -x tests/fuzz/run.sh ]; then
  step "fuzzers on their seed corpora"
  tests/fuzz/run.sh
fi

step "win32 build"
cmake --preset win32 >/dev/null
cmake --build build/win32 -j "$jobs"

if [ -x tests/e2e/run.sh ]; then
  step "end-to-end tests under Wine"
  tests/e2e/run.sh
fi

step "all tests passed"
