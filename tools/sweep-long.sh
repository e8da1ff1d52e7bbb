#!/usr/bin/env bash
# The long mode of the reentry sweep (tests/reentry/Sweep*): for every scenario and option set, a run
# for every host call N and every kill, where the test command runs a sample. Outside the test runner
# and its time limit, several sets side by side, each set a process on a desktop of its own (display,
# Wine prefix and server), all in a Wine prefix of the run's own, so the suite and other Wine commands
# on the same build go on beside it. Builds nothing: run tools/build.sh first.
#
#   tools/sweep-long.sh [-b BUILD_DIR] [-j JOBS] [-r Family/Set/N/Kill] [PATTERN...]
#
# PATTERN picks sets by their names (Family_Set, shell patterns: "Edit*", "Fader_Plain"), every set by
# default; JOBS sets run at once (default: the processors). Prints each set's progress, and every run
# that fails with what failed and the stack it failed on (named by tools/symbolize.sh); a set whose
# program died is reported with the run it was in. -r runs the one run a failure named, alone, with
# the program's whole output. The logs stay in BUILD_DIR/test-output/sweep-long/. Exits non-zero when
# a run failed or a program died. QN_SWEEP_STEPS ("host: Destroy|host: CreateWinStyle") keeps every set
# to the calls made in the battery's steps whose names begin so.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
root=$(cd "$here/.." && pwd)

# One set, inside the run's displays (called by the run itself).
if [ "${1:-}" = "--set" ]; then
    name=$2
    log="$SWEEP_LOGS/$name.log"
    rc=0
    QN_SWEEP=long QN_SWEEP_TRACE=1 QN_RESULT=gtest "$here/wine-run.sh" "$SWEEP_PROGRAM" \
        --gtest_filter="Families/Sweep.*/$name" >"$log" 2>&1 || rc=$?
    # What the terminal shows of it: progress, failures and their stacks, named.
    grep -E '^sweep: [^>]' "$log" | grep -vE '^sweep: .*: run [0-9]+ of [0-9]+ .*0 failed' |
        "$here/symbolize.sh" -b "$SWEEP_BUILD" | sed "s/^/[$name] /" || true
    if [ $rc -ne 0 ] && ! grep -q "^sweep: .*: done" "$log"; then
        last=$(grep '^sweep: > ' "$log" | tail -n 1 | sed 's/^sweep: > //')
        echo "[$name] sweep-long: the program died (exit code $rc) in run ${last:-?}; replay: tools/sweep-long.sh -r $last" >&2
    fi
    exit $rc
fi

build=${QN_BUILD_DIR:-$root/build}
jobs=$(nproc)
replay=""
while getopts "b:j:r:" option; do
    case $option in
        b) build=$OPTARG ;;
        j) jobs=$OPTARG ;;
        r) replay=$OPTARG ;;
        *) sed -n '2,18p' "$0" >&2; exit 2 ;;
    esac
done
shift $((OPTIND - 1))
build=$(cd "$build" && pwd)
program="$build/bin/test_reentry.exe"
[ -f "$program" ] || { echo "sweep-long: $program is missing; run tools/build.sh first" >&2; exit 1; }

output="$build/test-output/sweep-long"
mkdir -p "$output"
run=$(mktemp -d "$output/run-XXXXXX")
trap 'rm -rf "$run/wineprefix" "$run/desktops"' EXIT
"$here/wine-prefix.sh" "$build/wineprefix"
"$here/wine-prefix.sh" --copy-of "$build/wineprefix" "$run/wineprefix"
export QN_TEST_SOURCE="Z:${root//\//\\}\\tests\\reentry"
export QN_TEST_FIXTURES="Z:${root//\//\\}\\tests\\reentry\\fixtures"
export QN_TEST_OUTPUT="Z:${run//\//\\}"
export SWEEP_PROGRAM=$program SWEEP_BUILD=$build SWEEP_LOGS=$run
cd "$run"

if [ -n "$replay" ]; then
    family_set=$(echo "$replay" | awk -F/ '{ print $1 "_" $2 }')
    QN_SWEEP_RUN=$replay QN_RESULT=gtest "$here/with-wine.sh" -b "$run" "$here/wine-run.sh" \
        "$program" --gtest_filter="Families/Sweep.*/$family_set" 2>&1 | grep -v '^[0-9a-f]*:fixme:' | "$here/symbolize.sh" -b "$build"
    exit "${PIPESTATUS[0]}"
fi

start=$(date +%s)
export SWEEP_JOBS=$jobs SWEEP_SCRIPT="$here/sweep-long.sh"
# The sets, as the program lists them, picked by the patterns; each set a process of its own.
"$here/with-wine.sh" -b "$run" -d "$jobs" bash -c '
    set -uo pipefail
    mapfile -t all < <(wine64 "$SWEEP_PROGRAM" --gtest_list_tests --gtest_filter="Families/Sweep.*" 2>/dev/null |
                       sed -n "s#^  [A-Za-z]*/\([A-Za-z0-9_]*\).*#\1#p")
    sets=()
    for name in "${all[@]}"; do
        if [ $# -eq 0 ]; then sets+=("$name"); continue; fi
        for pattern in "$@"; do
            # shellcheck disable=SC2053
            [[ $name == $pattern ]] && { sets+=("$name"); break; }
        done
    done
    [ ${#sets[@]} -gt 0 ] || { echo "sweep-long: no set matches; the sets are: ${all[*]}" >&2; exit 2; }
    echo "sweep-long: ${#sets[@]} sets, $SWEEP_JOBS at once; logs in $SWEEP_LOGS"
    printf "%s\n" "${sets[@]}" | xargs -P "$SWEEP_JOBS" -I{} bash "$SWEEP_SCRIPT" --set {}
' sweep-long "$@" && rc=0 || rc=$?
elapsed=$(( $(date +%s) - start ))
cat "$run"/*.log 2>/dev/null | awk -v elapsed="$elapsed" '
    /^sweep: .*: [0-9]+ host calls/ { sets++; calls += $3 }
    /^sweep: .*: done, / { runs += $4; failed += $6 }
    END { printf "sweep-long: %d sets, %d host calls, %d runs, %d failed, %d min %d s\n",
                 sets, calls, runs, failed, elapsed / 60, elapsed % 60 }'
exit $rc
