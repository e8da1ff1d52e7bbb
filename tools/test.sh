#!/usr/bin/env bash
# The test command: installs what is missing, builds, and runs every test under Wine on virtual
# displays. Exits 0 only when every test passed. Arguments go to ctest (for example -L ini).
#
# Every test program runs on a desktop of its own (display, Wine prefix and server; see
# tools/with-wine.sh -d), so programs that need the foreground window, the focus or the cursor run
# side by side with the others. The programs mostly wait on their windows and timers, so more run at
# once than there are processors: QN_TEST_JOBS (default twice the processors, at least 4, at most
# 12) sets how many.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
root=$(cd "$here/.." && pwd)
build=${QN_BUILD_DIR:-$root/build}
export QN_BUILD_DIR=$build
"$here/build.sh"
cd "$build"
jobs=${QN_TEST_JOBS:-$(( $(nproc) * 2 ))}
[ "$jobs" -lt 4 ] && [ -z "${QN_TEST_JOBS:-}" ] && jobs=4
[ "$jobs" -gt 12 ] && [ -z "${QN_TEST_JOBS:-}" ] && jobs=12
# A test program that runs into its time limit is run once more: on a heavily loaded machine Wine now
# and then stalls several programs of one run at once, whatever they test. A failure is never rerun.
"$here/with-wine.sh" -b "$build" -d "$jobs" ctest --output-on-failure --repeat after-timeout:2 -j"$jobs" "$@"
