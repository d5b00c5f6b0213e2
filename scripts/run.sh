#!/usr/bin/env bash
# Runs a script as a packed .exe under Wine:  scripts/run.sh [SCRIPT [ARG...]]
# Without a script it runs examples/demo.pvl. Extra arguments go to the script;
# the exit code is the script's. With DISPLAY set the windows appear on that
# display (inside Wine's 1024x768 virtual desktop); without it they go to a
# private Xvfb, and a screenshot taken when the script ends is saved to
# build/run-screenshot.png.
set -uo pipefail
cd "$(dirname "$0")/.."
root=$PWD

scripts/setup.sh || exit 1

# Builds only what is missing: a run after scripts/test.sh starts at once.
if [ ! -x build/host/pivralc ]; then
  cmake -S . -B build/host -G Ninja >/dev/null && cmake --build build/host -j 2 || exit 1
fi
if [ ! -f build/win32/pivral-runner.exe ]; then
  cmake -S . -B build/win32 -G Ninja -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_TOOLCHAIN_FILE="$root/cmake/mingw-i686.cmake" >/dev/null &&
    cmake --build build/win32 -j 2 || exit 1
fi
for built in build/host/pivralc build/win32/pivral-runner.exe; do
  if [ ! -e "$built" ]; then
    echo "run: the build does not produce $built yet" >&2
    exit 1
  fi
done

script=${1:-examples/demo.pvl}
[ $# -gt 0 ] && shift
if [ ! -f "$script" ]; then
  echo "run: no script file '$script'" >&2
  exit 1
fi
mkdir -p build/run
exe="build/run/$(basename "${script%.*}").exe"
build/host/pivralc "$script" -o "$exe" --runner build/win32/pivral-runner.exe || {
  echo "run: pivralc could not pack $script" >&2; exit 1; }

source scripts/wine-env.sh
wine_env_init "$root" || exit 1
trap wine_env_stop EXIT
trap 'exit 130' INT TERM
headless=1
if [ -n "${DISPLAY:-}" ]; then
  headless=0
  wine_env_start --use-display || exit 1
else
  wine_env_start || exit 1
fi

echo "run: $exe $*" >&2
wine "$exe" "$@"
status=$?
if [ $headless = 1 ]; then
  shot=build/run-screenshot.png
  if wine_screenshot "$shot"; then
    echo "run: screenshot of the screen at the end: $shot" >&2
  else
    echo "run: could not take a screenshot" >&2
  fi
fi
echo "run: exit code $status" >&2
exit $status
