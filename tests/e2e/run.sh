#!/usr/bin/env bash
# End-to-end tests: the real runner, packed by the real pivralc, under Wine in
# Xvfb. Uses build/host and build/win32 as scripts/test.sh leaves them and
# builds only what is missing. Arguments select cases by part of their name.
#   tests/e2e/run.sh                  every case
#   tests/e2e/run.sh main_window      the cases whose name contains main_window
set -uo pipefail
cd "$(dirname "$0")/../.."
root=$PWD

# The helper apps come with the win32 build; build them alone if it lacks them
# (configuring build/win32 first if it does not exist yet).
apps=build/win32/tests/e2e/apps
app_names=(boxhelper minwin envdump keylog editprobe oomprobe spytarget)
missing=0
for app in "${app_names[@]}"; do
  [ -x "$apps/$app.exe" ] || missing=1
done
if [ $missing = 1 ]; then
  if [ ! -f build/win32/build.ninja ]; then
    cmake --preset win32 >/dev/null || exit 1
  fi
  cmake --build build/win32 -j 2 --target "${app_names[@]}" || {
    echo "e2e: could not build the helper apps" >&2; exit 1; }
fi

source scripts/wine-env.sh
wine_env_init "$root" || exit 1
# Xvfb and the wineserver go away however the run ends.
trap wine_env_stop EXIT
trap 'exit 130' INT TERM
wine_env_start || { echo "e2e: the Wine environment did not start" >&2; exit 1; }

cd tests/e2e && python3 -m harness.main "$@"
