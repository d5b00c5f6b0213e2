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

# Brings both builds up to date; after scripts/test.sh there is nothing to do.
if [ ! -f build/host/build.ninja ]; then
  cmake --preset host >/dev/null || exit 1
fi
cmake --build build/host -j 2 --target pivralc >/dev/null || exit 1
if [ ! -f build/win32/build.ninja ]; then
  cmake --preset win32 >/dev/null || exit 1
fi
cmake --build build/win32 -j 2 --target pivral-runner >/dev/null || exit 1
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
shot=build/run-screenshot.png
rm -f "$shot"
wine "$exe" "$@" &
runner=$!
if [ $headless = 1 ]; then
  # The runner's windows close with the script, so the screen is captured
  # while it runs and the last capture before its end is kept.
  while kill -0 $runner 2>/dev/null; do
    wine_screenshot "$shot.part" 2>/dev/null && kill -0 $runner 2>/dev/null && mv -f "$shot.part" "$shot"
    sleep 0.5
  done
fi
wait $runner
status=$?
rm -f "$shot.part"
if [ $headless = 1 ]; then
  if [ -f "$shot" ]; then
    echo "run: screenshot of the screen as the script ended: $shot" >&2
  else
    echo "run: could not take a screenshot" >&2
  fi
fi
echo "run: exit code $status" >&2
exit $status
