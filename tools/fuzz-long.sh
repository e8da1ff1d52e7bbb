#!/usr/bin/env bash
# A long run of the fuzz harness, outside the test runner and its time limit, with the program's
# output on the terminal as it runs. Runs in a Wine prefix and display of its own, so the suite or
# other Wine commands on the same build go on beside it. Builds nothing: run tools/build.sh first.
#
#   tools/fuzz-long.sh [-b BUILD_DIR] [-t SECONDS] [-s SEED] [READER...]
#
# SECONDS per reader (default 600); SEED repeats an earlier run (each run takes a new one otherwise,
# and prints it at the start: "-s 0x..."); READER names rows of tests/fuzz/FuzzReaders.cpp (ini,
# ini-edits, bmp, ...), all of them by default; an unknown name is refused with the list of known
# ones. Each reader runs in a process of its own, so a hang that ends one reader's process leaves
# the next reader to run; the command exits non-zero when any reader failed.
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
        *) sed -n '2,15p' "$0" >&2; exit 2 ;;
    esac
done
shift $((OPTIND - 1))
build=$(cd "$build" && pwd)
program="$build/bin/test_fuzz.exe"
[ -f "$program" ] || { echo "fuzz-long: $program is missing; run tools/build.sh first" >&2; exit 1; }

# The readers, in table order: the rows of the harness's table.
mapfile -t known < <(sed -n 's/^ *{"\([a-z0-9-]*\)", "[a-z0-9-]*", ".*/\1/p' "$root/tests/fuzz/FuzzReaders.cpp")
[ ${#known[@]} -gt 0 ] || { echo "fuzz-long: no readers found in tests/fuzz/FuzzReaders.cpp" >&2; exit 1; }
readers=("$@")
[ ${#readers[@]} -eq 0 ] && readers=("${known[@]}")
for reader in "${readers[@]}"; do
    if ! printf '%s\n' "${known[@]}" | grep -qxF -- "$reader"; then
        echo "fuzz-long: no reader \"$reader\"; the readers are: ${known[*]}" >&2
        exit 2
    fi
done
# One seed for every reader of the run, so that "-s" with it repeats any one of them.
[ -n "$seed" ] || seed=$(printf '0x%04X%04X%04X%04X' $RANDOM $RANDOM $RANDOM $RANDOM)
echo "fuzz-long: seed $seed (repeat one reader's run: tools/fuzz-long.sh -t $seconds -s $seed READER)"

output="$build/test-output/fuzz-long"
mkdir -p "$output"
# The paths the test finds its seeds and writes its work in, as the suite sets them (Wine's Z: drive).
export QN_TEST_SOURCE="Z:${root//\//\\}\\tests\\fuzz"
export QN_TEST_FIXTURES="Z:${root//\//\\}\\tests\\fuzz\\fixtures"
export QN_TEST_OUTPUT="Z:${output//\//\\}"
export QN_FUZZ_SECONDS=$seconds
export QN_FUZZ_SEED=$seed
export WINEPREFIX="$build/wineprefix-fuzz-long"
cd "$output"
failed=()
for reader in "${readers[@]}"; do
    if ! "$here/with-wine.sh" -b "$build" wine64 "$program" --gtest_filter="Readers/FuzzReaders.*/${reader//-/_}"; then
        failed+=("$reader")
        echo "fuzz-long: $reader FAILED (seed $seed); going on with the next reader" >&2
    fi
done
if [ ${#failed[@]} -gt 0 ]; then
    echo "fuzz-long: failed: ${failed[*]} (seed $seed)" >&2
    exit 1
fi
echo "fuzz-long: every reader passed (seed $seed)"
