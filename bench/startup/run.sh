#!/usr/bin/env bash
# Start-up timing and memory of the runner against two minimal Win32 programs,
# under Wine:
#   bench/startup/run.sh [ROUNDS [RUNS-PER-ROUND]]
# Needs build/host/pivralc, the runner (see bench/wine_bench.sh), the e2e
# helper apps and the benchmark apps. A benchmark, run on demand; it asserts
# nothing.
set -uo pipefail
cd "$(dirname "$0")/../.."
source bench/wine_bench.sh
bench_require build/win32/bench/apps/trayticker.exe build/win32/tests/e2e/apps/boxhelper.exe \
  build/win32/tests/e2e/apps/minwin.exe
# The first line of the script ends it: the run lasts from process start to
# the first script line, plus the runner's own exit.
exe=build/bench-startup/first-line-exits.exe
bench_pack $'Exit, 0\r\n' "$exe"
bench_wine_start
python3 bench/startup/compare.py "$exe" "${1:-5}" "${2:-10}"
