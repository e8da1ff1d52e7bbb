#!/usr/bin/env bash
# Runs the test programs once more under the platform's heap checking: Wine reports bad and double
# frees as they happen and keeps guard bytes behind every block (WINEDEBUG warn+heap), and every
# heap is validated after each test (QN_HEAP_VALIDATE), which finds the guard bytes and block headers
# of live blocks that were written over. It works in a Wine prefix (BUILD_DIR/wineprefix-heapcheck) and a display of
# its own, so that it can run beside the suite's first run. Fails when a program fails, or when Wine
# or the check reports a corrupt heap.
#
#   tools/heapcheck.sh [-b BUILD_DIR] [-j JOBS] [-o NAME] LIST
#
# -o runs only the program of that name. The test command runs each program's heap-checked run as a
# test of its own (heapcheck_<name>): there every program already has a desktop of its own
# (tools/with-wine.sh -d), and the script uses it.
#
# LIST has one line per program, fields separated by tabs: name, program, fixtures folder and source
# folder (as the program sees them), "alone" for a program that needs the desktop to itself (no other
# program runs meanwhile) or "shared", arguments. The build writes it as BUILD_DIR/heapcheck-tests.txt.
set -uo pipefail
here=$(cd "$(dirname "$0")" && pwd)
build=${QN_BUILD_DIR:-$here/../build}
jobs=3
only=""
while getopts "b:j:o:" opt; do
    case $opt in
    b) build=$OPTARG ;;
    j) jobs=$OPTARG ;;
    o) only=$OPTARG ;;
    *) exit 2 ;;
    esac
done
shift $((OPTIND - 1))
list=${1:?usage: heapcheck.sh [-b BUILD_DIR] [-j JOBS] [-o NAME] LIST}
build=$(cd "$build" && pwd)
list=$(cd "$(dirname "$list")" && pwd)/$(basename "$list")

# On a desktop of its own already (the test command): no prefix and display of the script's own.
[ -n "$only" ] && [ -n "${QN_DESKTOPS:-}" ] && export QN_HEAPCHECK_INSIDE=1

if [ -z "${QN_HEAPCHECK_INSIDE:-}" ]; then
    export QN_HEAPCHECK_INSIDE=1
    export WINEPREFIX="$build/wineprefix-heapcheck"
    unset QN_WINE_READY QN_KEEP_DISPLAY DISPLAY
    exec "$here/with-wine.sh" -b "$build" "$0" -b "$build" -j "$jobs" ${only:+-o "$only"} "$list"
fi

if [ -n "$only" ]; then
    one=$(mktemp)
    trap 'rm -f "$one"' EXIT
    awk -F'\t' -v name="$only" '$1 == name' "$list" >"$one"
    [ -s "$one" ] || { echo "heapcheck: no program $only in $list" >&2; exit 2; }
    list=$one
fi

out="$build/test-output/heapcheck"
mkdir -p "$out"

# Runs one program; writes its output to $out/<name>.log and answers 0 when it passed cleanly.
run_one() {
    local name=$1 program=$2 fixtures=$3 source=$4 args=$5
    local folder="$out/$name"
    mkdir -p "$folder"
    local wine_output="Z:${folder//\//\\}"
    (
        cd "$folder" || exit 1
        # shellcheck disable=SC2086  # the arguments are words
        QN_TEST_FIXTURES="$fixtures" QN_TEST_SOURCE="$source" QN_TEST_OUTPUT="$wine_output" \
            WINEDEBUG=-all,err+heap,warn+heap QN_HEAP_VALIDATE=1 QN_RESULT=gtest \
            "$here/wine-run.sh" "$program" $args >"$folder.stdout" 2>"$folder.stderr"
    )
    local rc=$?
    local report
    report=$(grep -aE ':(err|warn):heap:|^heap check:' "$folder.stderr" | head -20)
    {
        cat "$folder.stdout" "$folder.stderr"
        if [ -n "$report" ]; then
            echo "heapcheck: $name: the heap was reported corrupt:"
            echo "$report"
        fi
    } >"$folder.log"
    [ -z "$report" ] && [ $rc -eq 0 ]
}

declare -A pids=()
failed=()
wait_one() {
    local pid name
    wait -n -p pid
    local rc=$?
    name=${pids[$pid]}
    unset "pids[$pid]"
    if [ $rc -eq 0 ]; then
        echo "heapcheck: $name passed"
    else
        failed+=("$name")
    fi
}
while IFS=$'\t' read -r name program fixtures source company args; do
    [ -n "$name" ] || continue
    limit=$jobs
    [ "$company" = alone ] && limit=1
    while [ ${#pids[@]} -ge "$limit" ]; do wait_one; done
    run_one "$name" "$program" "$fixtures" "$source" "$args" &
    pids[$!]=$name
    if [ "$company" = alone ]; then wait_one; fi
done <"$list"
while [ ${#pids[@]} -gt 0 ]; do wait_one; done

for name in "${failed[@]}"; do
    echo "heapcheck: $name FAILED (log: $out/$name.log)"
    grep -aE 'heapcheck:|Failure|FAILED|Unhandled|:err:heap:|:warn:heap:|^heap check:' "$out/$name.log" | head -30
done
[ ${#failed[@]} -eq 0 ]
