# What the whole-program benchmarks under Wine share. Source it from the
# repository's root, then:
#   bench_require FILE...           stops with a message when one is missing
#   bench_pack SCRIPT-TEXT OUT.exe  packs the script with the runner under test
#   bench_wine_start                starts Xvfb and the wineserver, stopped on exit
# The runner under test is build/win32/pivral-runner.exe, or the one that
# PIVRAL_BENCH_RUNNER names (to measure an older build).

bench_runner=${PIVRAL_BENCH_RUNNER:-build/win32/pivral-runner.exe}

bench_require() {
  local needed
  for needed in build/host/pivralc "$bench_runner" "$@"; do
    if [ ! -e "$needed" ]; then
      echo "bench: $needed is missing (build first: scripts/test.sh)" >&2
      exit 1
    fi
  done
}

bench_pack() {
  local script=$1 out=$2
  mkdir -p "$(dirname "$out")"
  printf '%s' "$script" > "${out%.exe}.pvl"
  build/host/pivralc "${out%.exe}.pvl" -o "$out" --runner "$bench_runner" ||
    { echo "bench: pivralc failed" >&2; exit 1; }
}

bench_wine_start() {
  source scripts/wine-env.sh
  wine_env_init "$PWD" || exit 1
  trap wine_env_stop EXIT
  trap 'exit 130' INT TERM
  wine_env_start || exit 1
}
