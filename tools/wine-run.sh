#!/usr/bin/env bash
# Runs one Windows program under Wine for ctest and the demo. Wine's helper processes inherit
# whatever output the program gets; handing them ctest's pipe makes ctest wait for them, so the
# program writes to files, and tail passes the files on while the program runs (and stops with it):
# what a program printed before a time-out still reaches the log.
set -uo pipefail
here=$(cd "$(dirname "$0")" && pwd)
if [ -z "${QN_WINE_READY:-}" ]; then
    # Called outside tools/with-wine.sh (a lone ctest run): set everything up for this one program.
    exec "$here/with-wine.sh" -b "${QN_BUILD_DIR:-$here/../build}" "$0" "$@"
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
