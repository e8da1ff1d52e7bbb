#!/usr/bin/env bash
# The benchmark command: builds everything, then runs the benchmark program under Wine on a virtual
# display and prints its table of medians and ratios; the same figures go to
# BUILD_DIR/bench-results.json. Arguments go to the program (for example --filter resize, --tiny).
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
root=$(cd "$here/.." && pwd)
build=${QN_BUILD_DIR:-$root/build}
export QN_BUILD_DIR=$build
"$here/build.sh"
mkdir -p "$build"
build=$(cd "$build" && pwd)
# Wine shows this machine's root as drive Z:.
json="Z:${build//\//\\}\\bench-results.json"
cd "$build"
# Straight to Wine rather than through wine-run.sh, so that the progress shows while it runs.
"$here/with-wine.sh" -b "$build" wine64 bin/qnbench.exe --json "$json" "$@"
