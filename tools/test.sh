#!/usr/bin/env bash
# The test command: installs what is missing, builds, and runs every test under Wine on a virtual
# display. Exits 0 only when every test passed. Arguments go to ctest (for example -L ini).
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
root=$(cd "$here/.." && pwd)
build=${QN_BUILD_DIR:-$root/build}
export QN_BUILD_DIR=$build
"$here/build.sh"
cd "$build"
# A test program that runs into its time limit is run once more: on a heavily loaded machine Wine now
# and then stalls several programs of one run at once, whatever they test. A failure is never rerun.
"$here/with-wine.sh" -b "$build" ctest --output-on-failure --repeat after-timeout:2 -j"$(nproc)" "$@"
