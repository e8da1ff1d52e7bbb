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
wine64 "$@" </dev/null >"$out/stdout" 2>"$out/stderr" &
program=$!
tail -n +1 -s 0.2 --pid=$program -f "$out/stdout" &
copy_out=$!
tail -n +1 -s 0.2 --pid=$program -f "$out/stderr" >&2 &
copy_err=$!
wait $program
rc=$?
wait $copy_out $copy_err
rm -rf "$out"
exit $rc
