#!/usr/bin/env bash
# A long run of the fuzz harness, outside the test runner and its time limit, with the program's
# output on the terminal as it runs. Runs in a Wine prefix and display of its own, so the suite or
# other Wine commands on the same build go on beside it. Builds nothing: run tools/build.sh first.
#
#   tools/fuzz-long.sh [-b BUILD_DIR] [-t SECONDS] [-s SEED] [READER...]
#
# SECONDS per reader (default 600); SEED repeats an earlier run (each run takes a new one otherwise);
# READER names rows of tests/fuzz/FuzzReaders.cpp (ini, ini-edits, bmp, ...), all of them by default.
# Findings go to tests/fuzz-findings/<reader>/ as in the suite.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
root=$(cd "$here/.." && pwd)
build=${QN_BUILD_DIR:-$root/build}
seconds=600
seed=""
while getopts "b:t:s:" option; do
    case $option in
        b) build=$OPTARG ;;
        t) seconds=$OPTARG ;;
        s) seed=$OPTARG ;;
        *) sed -n '2,12p' "$0" >&2; exit 2 ;;
    esac
done
shift $((OPTIND - 1))
build=$(cd "$build" && pwd)
program="$build/bin/test_fuzz.exe"
[ -f "$program" ] || { echo "fuzz-long: $program is missing; run tools/build.sh first" >&2; exit 1; }

filter="Readers/FuzzReaders.*"
if [ $# -gt 0 ]; then
    filter=""
    for reader in "$@"; do filter="$filter${filter:+:}Readers/FuzzReaders.*/${reader//-/_}"; done
fi
output="$build/test-output/fuzz-long"
mkdir -p "$output"
# The paths the test finds its seeds and writes its work in, as the suite sets them (Wine's Z: drive).
export QN_TEST_SOURCE="Z:${root//\//\\}\\tests\\fuzz"
export QN_TEST_FIXTURES="Z:${root//\//\\}\\tests\\fuzz\\fixtures"
export QN_TEST_OUTPUT="Z:${output//\//\\}"
export QN_FUZZ_SECONDS=$seconds
[ -n "$seed" ] && export QN_FUZZ_SEED=$seed
export WINEPREFIX="$build/wineprefix-fuzz-long"
cd "$output"
exec "$here/with-wine.sh" -b "$build" wine64 "$program" --gtest_filter="$filter"
