#!/usr/bin/env bash
# Runs one Windows program under Wine for ctest and the demo. Wine's helper processes inherit
# whatever output the program gets; handing them ctest's pipe makes ctest wait for them, so the
# program writes to files, and tail passes the files on while the program runs (and stops with it):
# what a program printed before a time-out still reaches the log.
#
# Under tools/with-wine.sh -d (the test command) the program runs on a desktop of its own, the first
# free one of the set: its own display, prefix and wineserver. Without a set of desktops, a program
# whose test says it needs the whole desktop (QN_OWN_DESKTOP=1) runs while no other program of the
# build does, and the others run side by side.
#
# A program ended from outside (its wineserver stopped under it) ends with exit code 0, its work cut
# short. QN_RESULT says what a program leaves when it ran to its end, and a run that ends without it
# fails, whatever the exit code: "gtest" asks Google Test for its report of the whole run
# (--gtest_output, which the test programs' own child processes do not inherit) and wants it
# complete; any other value is the path of a file the program was asked to write (removed before
# the run). The test registrations, tools/heapcheck.sh, tools/fuzz-long.sh and tools/sweep-long.sh
# set it.
set -uo pipefail
here=$(cd "$(dirname "$0")" && pwd)
if [ -z "${QN_WINE_READY:-}" ]; then
    # Called outside tools/with-wine.sh (a lone ctest run): set everything up for this one program.
    exec "$here/with-wine.sh" -b "${QN_BUILD_DIR:-$here/../build}" "$0" "$@"
fi
if [ -n "${QN_DESKTOPS:-}" ] && [ -z "${QN_DESKTOP:-}" ]; then
    # flock holds the desktop's lock in a process of its own (-o): the program's Wine helpers, which
    # outlive it, must not inherit the lock. 200 says the desktop was taken.
    while :; do
        for env in "$QN_DESKTOPS"/*.env; do
            QN_DESKTOP=$env flock -n -o -E 200 "${env%.env}.lock" "$0" "$@"
            rc=$?
            [ $rc -ne 200 ] && exit $rc
        done
        sleep 0.2
    done
fi
if [ -n "${QN_DESKTOP:-}" ]; then
    # shellcheck disable=SC1090  # the desktop's display and prefix
    . "$QN_DESKTOP"
    export DISPLAY WINEPREFIX
elif [ -z "${QN_DESKTOP_LOCKED:-}" ] && [ -n "${QN_BUILD_DIR:-}" ]; then
    share=-s
    [ "${QN_OWN_DESKTOP:-}" = 1 ] && share=-x
    QN_DESKTOP_LOCKED=1 exec flock "$share" -o "$QN_BUILD_DIR/desktop.lock" "$0" "$@"
fi
. "$here/wine-env.sh"
out=$(mktemp -d)
: >"$out/stdout"
: >"$out/stderr"
result=${QN_RESULT:-}
report=""
case $result in
"") ;;
gtest)
    report="$out/report.xml"
    set -- "$@" "--gtest_output=xml:Z:${report//\//\\}"
    ;;
*) rm -f "$result" ;;
esac
env -u QN_RESULT wine64 "$@" </dev/null >"$out/stdout" 2>"$out/stderr" &
program=$!
tail -n +1 -s 0.2 --pid=$program -f "$out/stdout" &
copy_out=$!
tail -n +1 -s 0.2 --pid=$program -f "$out/stderr" >&2 &
copy_err=$!
wait $program
rc=$?
wait $copy_out $copy_err
if [ $rc -eq 0 ] && [ -n "$report" ] && ! grep -qs '</testsuites>' "$report"; then
    echo "wine-run: $1 ended with exit code 0 but without its report of a whole test run: it was cut short" >&2
    rc=1
elif [ $rc -eq 0 ] && [ -n "$result" ] && [ -z "$report" ] && [ ! -s "$result" ]; then
    echo "wine-run: $1 ended with exit code 0 but without writing $result: it was cut short" >&2
    rc=1
fi
rm -rf "$out"
exit $rc
