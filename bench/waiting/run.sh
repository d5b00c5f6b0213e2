#!/usr/bin/env bash
# CPU while waiting: the runner's WinWait for a window that never comes
# against a minimal 20 ms EnumWindows poller, under Wine, wineserver included:
#   bench/waiting/run.sh [ROUNDS [SECONDS-PER-RUN]]
# PIVRAL_BENCH_RUNNER names another runner to pack the script with (to
# measure an older build). Needs build/host/pivralc, build/win32/pivral-runner.exe
# and the benchmark apps of the win32 build. A benchmark, run on demand; it
# asserts nothing.
set -uo pipefail
cd "$(dirname "$0")/../.."
root=$PWD
runner=${PIVRAL_BENCH_RUNNER:-build/win32/pivral-runner.exe}
for needed in build/host/pivralc "$runner" build/win32/bench/apps/enumpoller.exe; do
  if [ ! -e "$needed" ]; then
    echo "bench: $needed is missing (build first: scripts/test.sh)" >&2
    exit 1
  fi
done

work=build/bench-waiting
mkdir -p "$work"
printf 'WinWait, No window has this title\r\nExit, 0\r\n' > "$work/wait-forever.pvl"
build/host/pivralc "$work/wait-forever.pvl" -o "$work/wait-forever.exe" --runner "$runner" ||
  { echo "bench: pivralc failed" >&2; exit 1; }

source scripts/wine-env.sh
wine_env_init "$root" || exit 1
trap wine_env_stop EXIT
trap 'exit 130' INT TERM
wine_env_start || exit 1

python3 bench/waiting/compare.py "$work/wait-forever.exe" "${1:-4}" "${2:-8}"
