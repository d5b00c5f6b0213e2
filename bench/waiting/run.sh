#!/usr/bin/env bash
# CPU while waiting: the runner's WinWait for a window that never comes
# against a minimal 20 ms EnumWindows poller, under Wine, wineserver included:
#   bench/waiting/run.sh [ROUNDS [SECONDS-PER-RUN]]
# Needs build/host/pivralc, the runner (see bench/wine_bench.sh) and the
# benchmark apps. A benchmark, run on demand; it asserts nothing.
set -uo pipefail
cd "$(dirname "$0")/../.."
source bench/wine_bench.sh
bench_require build/win32/bench/apps/enumpoller.exe
exe=build/bench-waiting/wait-forever.exe
bench_pack $'WinWait, No window has this title\r\nExit, 0\r\n' "$exe"
bench_wine_start
python3 bench/waiting/compare.py "$exe" "${1:-4}" "${2:-8}"
