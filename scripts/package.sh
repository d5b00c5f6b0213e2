#!/usr/bin/env bash
# Makes the Windows release: build/dist/pivral-VERSION-win32.zip holding
# pivralc.exe, pivral-runner.exe, pivral-spy.exe, the documentation, the
# examples and the editor files (when editors/ exists), in a folder
# pivral-VERSION/. VERSION is the project's one version number (the VERSION of
# the top-level CMakeLists.txt), as pivralc --version and the programs'
# version resources show it. Builds the three programs first when needed.
# Prints the zip's path.
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD
build=build/win32

if [ ! -f "$build/build.ninja" ]; then
  cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_TOOLCHAIN_FILE="$root/cmake/mingw-i686.cmake" >/dev/null
fi
cmake --build "$build" -j 2 --target pivralc pivral-runner pivral-spy >/dev/null

version=$(sed -n 's/^#define PIVRAL_VERSION_TEXT "\(.*\)"$/\1/p' "$build/generated/pivral_version.h")
if [ -z "$version" ]; then
  echo "package: no version in $build/generated/pivral_version.h" >&2
  exit 1
fi

name="pivral-$version"
stage="build/dist/$name"
zip="build/dist/$name-win32.zip"
rm -rf "$stage" "$zip"
mkdir -p "$stage"
cp "$build/pivralc.exe" "$build/pivral-runner.exe" "$build/pivral-spy.exe" "$stage/"
cp README.md "$stage/"
cp -r docs examples "$stage/"
if [ -d editors ]; then cp -r editors "$stage/"; fi

# Stable entry order and no extra file attributes: the same tree gives the
# same list of entries.
(cd build/dist && find "$name" -print | LC_ALL=C sort | zip -q -X -@ "$name-win32.zip")
echo "$zip"
