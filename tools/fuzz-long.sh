#!/usr/bin/env bash
# A long run of the fuzz harness, outside the test runner and its time limit, with the program's
# output on the terminal as it runs. Runs in a folder, a Wine prefix, a wineserver and a display of
# its own, so the suite, other Wine commands and other long runs on the same build go on beside it.
# Builds nothing: run tools/build.sh first.
#
#   tools/fuzz-long.sh [-b BUILD_DIR] [-t SECONDS] [-s SEED] [READER...]
#
# SECONDS per reader (default 600); SEED repeats an earlier run (each run takes a new one otherwise,
# and prints it at the start: "-s 0x..."); READER names rows of tests/fuzz/FuzzReaders.cpp (ini,
# ini-edits, bmp, ...), all of them by default; an unknown name is refused with the list of known
# ones. Each reader runs in a process of its own, so a hang that ends one reader's process leaves
# the next reader to run; the command exits non-zero when any reader failed. A reader whose
# process died is reported with its exit code or signal, and the input it was running is kept.
# Findings go to tests/fuzz-findings/<reader>/ as in the suite. Mutations start from the seeds and
# the findings a seed's first run began with (kept in the build for the seed): "-s" repeats a run's
# inputs exactly, and what a run finds joins the runs of new seeds.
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

# The readers, in table order: the rows of the harness's table, and the extension of each one's inputs.
mapfile -t known < <(sed -n 's/^ *{"\([a-z0-9-]*\)", "[a-z0-9-]*", ".*/\1/p' "$root/tests/fuzz/FuzzReaders.cpp")
declare -A extensions
while read -r name extension; do
    extensions[$name]=$extension
done < <(sed -n 's/^ *{"\([a-z0-9-]*\)", "[a-z0-9-]*", "[^"]*", "\([^"]*\)".*/\1 \2/p' "$root/tests/fuzz/FuzzReaders.cpp")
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
# This run's folder and Wine prefix (a copy of the build's, its system folders hard links): the
# end of another run on the build stops nothing of this one. The prefix goes at the end, and so
# does the folder unless it keeps the input of a reader that died.
run=$(mktemp -d "$output/run-XXXXXX")
died=()
finish() {
    rm -rf "$run/wineprefix" "$run/wineprefix.lock"
    [ ${#died[@]} -gt 0 ] || rm -rf "$run"
}
trap finish EXIT
"$here/wine-prefix.sh" "$build/wineprefix"
"$here/wine-prefix.sh" --copy-of "$build/wineprefix" "$run/wineprefix"
export WINEPREFIX="$run/wineprefix"

# The findings each reader's mutations start from, kept per seed on its first run.
pools="$output/pools/$seed"
for reader in "${readers[@]}"; do
    [ -d "$pools/$reader" ] && continue
    mkdir -p "$pools"
    staging=$(mktemp -d "$pools/.$reader-XXXXXX")
    if [ -d "$root/tests/fuzz-findings/$reader" ]; then
        find "$root/tests/fuzz-findings/$reader" -maxdepth 1 -type f -exec cp -p {} "$staging/" \;
    fi
    mv -T "$staging" "$pools/$reader" 2>/dev/null || rm -rf "$staging"
done

# The paths the test finds its seeds and writes its work in, as the suite sets them (Wine's Z: drive).
export QN_TEST_SOURCE="Z:${root//\//\\}\\tests\\fuzz"
export QN_TEST_FIXTURES="Z:${root//\//\\}\\tests\\fuzz\\fixtures"
export QN_TEST_OUTPUT="Z:${run//\//\\}"
export QN_FUZZ_POOL="Z:${pools//\//\\}"
export QN_FUZZ_SECONDS=$seconds
export QN_FUZZ_SEED=$seed
cd "$run"
failed=()
for reader in "${readers[@]}"; do
    # The program keeps the input it runs in this file and deletes it when the reader ends.
    last="$run/$reader-last-input${extensions[$reader]:-}"
    rc=0
    # Through the runner, so that a reader's process ended from outside does not pass.
    QN_FUZZ_LAST_INPUT="Z:${last//\//\\}" QN_RESULT=gtest "$here/with-wine.sh" -b "$build" "$here/wine-run.sh" \
        "$program" --gtest_filter="Readers/FuzzReaders.*/${reader//-/_}" || rc=$?
    [ $rc -eq 0 ] && continue
    failed+=("$reader")
    if [ -f "$last" ]; then
        died+=("$reader")
        how="ended with exit code $rc"
        [ $rc -gt 128 ] && how="was killed by signal $((rc - 128)) ($(kill -l $((rc - 128)) 2>/dev/null || echo unknown))"
        echo "fuzz-long: $reader $how while it ran an input (seed $seed); the input is kept as $last" \
            "(copy it into tests/fuzz-findings/$reader/ to run it first every time); going on with the next reader" >&2
    else
        echo "fuzz-long: $reader FAILED with exit code $rc (seed $seed); going on with the next reader" >&2
    fi
done
if [ ${#failed[@]} -gt 0 ]; then
    echo "fuzz-long: failed: ${failed[*]} (seed $seed)" >&2
    exit 1
fi
echo "fuzz-long: every reader passed (seed $seed)"
