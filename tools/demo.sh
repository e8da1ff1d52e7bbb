#!/usr/bin/env bash
# The demo command: installs what is missing, builds the demo host and what it loads (not the tests
# or the benchmark), runs it under Wine on a virtual display and names the folder with the
# screenshots it wrote.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
root=$(cd "$here/.." && pwd)
build=${QN_BUILD_DIR:-$root/build}
export QN_BUILD_DIR=$build
QN_BUILD_TARGET=qngui_demo "$here/build.sh"
shots="$build/screenshots"
rm -rf "$shots"
mkdir -p "$shots"
cd "$build/bin"
"$here/with-wine.sh" -b "$build" "$here/wine-run.sh" ./qngui_demo.exe "Z:${shots//\//\\}"
echo "Screenshots written to $shots:"
ls -1 "$shots"
