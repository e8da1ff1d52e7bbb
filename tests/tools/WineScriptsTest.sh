#!/usr/bin/env bash
# What the runner scripts promise the suite, the heap-checked runs and the long fuzz runs:
# - a program ended from outside (its wineserver stopped under it, which ends it with exit code 0)
#   fails its run when it was asked for a report of its whole test run or for a result file;
# - two tools/with-wine.sh runs on one build, with or without desktops, do not end each other's
#   programs, whichever of them ends first.
# The runs here are the test's own, on a build folder of its own whose Wine prefix is a copy of the
# build's, and the program is a probe that waits for its go-ahead (tests/tools/WineProbe.cpp).
#
#   WineScriptsTest.sh -b BUILD_DIR PROBE
set -uo pipefail
here=$(cd "$(dirname "$0")" && pwd)
tools=$(cd "$here/../../tools" && pwd)
build=""
while getopts "b:" option; do
    case $option in
        b) build=$OPTARG ;;
        *) exit 2 ;;
    esac
done
shift $((OPTIND - 1))
probe=${1:?usage: WineScriptsTest.sh -b BUILD_DIR PROBE}
build=$(cd "$build" && pwd)

# Nothing of a run around the test (the suite's desktops, display and prefix) reaches its runs.
unset QN_WINE_READY QN_DESKTOPS QN_DESKTOP QN_DESKTOP_LOCKED QN_KEEP_DISPLAY QN_OWN_DESKTOP QN_RESULT \
    DISPLAY WINEPREFIX
work="$build/test-output/wine_scripts"
rm -rf "$work"
mkdir -p "$work/build"
"$tools/wine-prefix.sh" "$build/wineprefix"
"$tools/wine-prefix.sh" --copy-of "$build/wineprefix" "$work/build/wineprefix"
export QN_BUILD_DIR="$work/build"

checks=0
failures=0
check() { # what, then a command that holds when it passed
    local what=$1
    shift
    checks=$((checks + 1))
    if "$@"; then
        echo "wine_scripts: $what: passed"
    else
        echo "wine_scripts: $what: FAILED"
        failures=$((failures + 1))
    fi
}
winpath() { printf 'Z:%s' "${1//\//\\}"; }
# Waits up to a minute for a file.
appears() {
    local i
    for ((i = 0; i < 600; i++)); do
        [ -e "$1" ] && return 0
        sleep 0.1
    done
    return 1
}
ran_to_its_end() { # folder rc
    [ "$2" -eq 0 ] && [ -e "$1/done" ]
}

# Every test of the suite that runs a program through the runner says what the program leaves at its
# end, so that the runner can tell a program ended from outside.
unsaid=$(cd "$build" && ctest --show-only=json-v1 | python3 -c '
import json, os, sys
for test in json.load(sys.stdin)["tests"]:
    command = test.get("command") or [""]
    environment = [v for p in test.get("properties", []) if p["name"] == "ENVIRONMENT" for v in p["value"]]
    if os.path.basename(command[0]) == "wine-run.sh" and not any(v.startswith("QN_RESULT=") for v in environment):
        print(test["name"], end=" ")
')
check "every test run through the runner asks its program for a report or a result file${unsaid:+ (not: $unsaid)}" \
    [ -z "$unsaid" ]

# A program ended from outside. Each row runs the probe in a with-wine.sh run, and then either gives
# it its go-ahead or stops the run's wineserver under it while it waits.
rows=(
    # name | what the run asks the program for | stop | a result file left by an earlier run
    "a whole test run with its report|gtest|no|no"
    "a test run whose wineserver stopped|gtest|yes|no"
    "a whole run that writes its result file|file|no|no"
    "a run whose wineserver stopped, beside an earlier run's result file|file|yes|yes"
)
n=0
for row in "${rows[@]}"; do
    IFS='|' read -r name asked stop leftover <<<"$row"
    n=$((n + 1))
    folder="$work/stopped-$n"
    mkdir -p "$folder"
    vars=(QN_RESULT=gtest QN_PROBE_FOLDER="$(winpath "$folder")")
    if [ "$asked" = file ]; then
        vars=(QN_RESULT="$folder/result.json" QN_PROBE_RESULT="$(winpath "$folder/result.json")" "${vars[1]}")
        [ "$leftover" = yes ] && echo '{}' >"$folder/result.json"
    fi
    env "${vars[@]}" "$tools/with-wine.sh" -b "$QN_BUILD_DIR" bash -c '
            "$0" "$1" &
            program=$!
            for ((i = 0; i < 600; i++)); do [ -e "$2/started" ] && break; sleep 0.1; done
            if [ "$3" = yes ]; then wineserver -k; else : >"$2/go"; fi
            wait $program' "$tools/wine-run.sh" "$probe" "$folder" "$stop" >"$folder.log" 2>&1
    rc=$?
    if [ "$stop" = yes ]; then
        check "$name fails (exit code $rc)" [ $rc -ne 0 ]
    else
        check "$name passes (exit code $rc)" ran_to_its_end "$folder" $rc
    fi
done

# Two runs on one build. The probe's run and a short run overlap: the short one starts after the
# probe's and ends first, or starts first and ends while the probe waits. Then the probe gets its
# go-ahead and must run to its end.
rows=(
    "a second run ends while the first runs a program|second|0"
    "the first run ends while the second runs a program|first|0"
    "a second run with desktops ends while the first runs a program|second|1"
    "the first run with desktops ends while the second runs a program|first|1"
)
for row in "${rows[@]}"; do
    IFS='|' read -r name short_one desktops <<<"$row"
    n=$((n + 1))
    folder="$work/side-by-side-$n"
    mkdir -p "$folder/short"
    options=(-b "$QN_BUILD_DIR")
    [ "$desktops" -gt 0 ] && options+=(-d "$desktops")
    short=""
    if [ "$short_one" = first ]; then
        "$tools/with-wine.sh" "${options[@]}" bash -c ': >"$0/started"; for ((i = 0; i < 1200; i++)); do
            [ -e "$0/end" ] && break; sleep 0.1; done' "$folder/short" >"$folder/short.log" 2>&1 &
        short=$!
        appears "$folder/short/started"
    fi
    QN_RESULT=gtest QN_PROBE_FOLDER=$(winpath "$folder") \
        "$tools/with-wine.sh" "${options[@]}" "$tools/wine-run.sh" "$probe" >"$folder.log" 2>&1 &
    long=$!
    appears "$folder/started"
    if [ -n "$short" ]; then
        : >"$folder/short/end"
        wait "$short"
    else
        "$tools/with-wine.sh" "${options[@]}" true >"$folder/short.log" 2>&1
    fi
    : >"$folder/go"
    wait "$long"
    rc=$?
    check "$name: its program runs to its end (exit code $rc)" ran_to_its_end "$folder" $rc
done

if [ $failures -gt 0 ]; then
    echo "wine_scripts: $failures of $checks FAILED (logs in $work)"
    exit 1
fi
rm -rf "$work"
