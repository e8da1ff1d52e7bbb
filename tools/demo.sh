#!/usr/bin/env bash
# The demo command: installs what is missing, builds, runs the demo host under Wine on a virtual
# display and names the folder with the screenshots it wrote.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
root=$(cd "$here/.." && pwd)
build=${QN_BUILD_DIR:-$root/build}
export QN_BUILD_DIR=$build
"$here/build.sh"
shots="$build/screenshots"
rm -rf "$shots"
mkdir -p "$shots"
cd "$build/bin"
"$here/with-wine.sh" -b "$build" "$here/wine-run.sh" ./qngui_demo.exe "Z:${shots//\//\\}"
echo "Screenshots written to $shots:"
ls -1 "$shots"
