#!/usr/bin/env bash
# Runs one Windows program under Wine for ctest and the demo. Wine's helper processes inherit
# whatever output the program gets; handing them ctest's pipe makes ctest wait for them, so the
# program writes to files and the files are copied out afterwards.
set -uo pipefail
here=$(cd "$(dirname "$0")" && pwd)
if [ -z "${QN_WINE_READY:-}" ]; then
    # Called outside tools/with-wine.sh (a lone ctest run): set everything up for this one program.
    exec "$here/with-wine.sh" -b "${QN_BUILD_DIR:-$here/../build}" "$0" "$@"
fi
. "$here/wine-env.sh"
out=$(mktemp -d)
wine64 "$@" </dev/null >"$out/stdout" 2>"$out/stderr"
rc=$?
cat "$out/stdout"
cat "$out/stderr" >&2
rm -rf "$out"
exit $rc
