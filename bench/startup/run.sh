#!/usr/bin/env bash
# Start-up timing and memory of the runner against two minimal Win32 programs,
# under Wine:
#   bench/startup/run.sh [ROUNDS [RUNS-PER-ROUND]]
# PIVRAL_BENCH_RUNNER names another runner to pack the script with (to
# measure an older build). Needs build/host/pivralc, build/win32/pivral-runner.exe,
# the e2e helper apps and the benchmark apps. A benchmark, run on demand; it
# asserts nothing.
set -uo pipefail
cd "$(dirname "$0")/../.."
root=$PWD
runner=${PIVRAL_BENCH_RUNNER:-build/win32/pivral-runner.exe}
for needed in build/host/pivralc "$runner" build/win32/bench/apps/trayticker.exe \
              build/win32/tests/e2e/apps/boxhelper.exe build/win32/tests/e2e/apps/minwin.exe; do
  if [ ! -e "$needed" ]; then
    echo "bench: $needed is missing (build first: scripts/test.sh)" >&2
    exit 1
  fi
done

work=build/bench-startup
mkdir -p "$work"
# The first line of the script ends it: the run lasts from process start to
# the first script line, plus the runner's own exit.
printf 'Exit, 0\r\n' > "$work/first-line-exits.pvl"
build/host/pivralc "$work/first-line-exits.pvl" -o "$work/first-line-exits.exe" \
  --runner "$runner" || { echo "bench: pivralc failed" >&2; exit 1; }

source scripts/wine-env.sh
wine_env_init "$root" || exit 1
trap wine_env_stop EXIT
trap 'exit 130' INT TERM
wine_env_start || exit 1

python3 bench/startup/compare.py "$work/first-line-exits.exe" "${1:-5}" "${2:-10}"
