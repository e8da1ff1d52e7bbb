#!/usr/bin/env bash
# Runs a command with what Windows programs need here: a virtual X display, a prepared Wine prefix
# and one persistent wineserver. Cleans up the display and the server it started.
#
#   tools/with-wine.sh [-b BUILD_DIR] command [args...]
#
# The Wine prefix lives in BUILD_DIR/wineprefix (default: build/ beside this script's folder).
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
build="$here/../build"
if [ "${1:-}" = "-b" ]; then build=$2; shift 2; fi
mkdir -p "$build"
build=$(cd "$build" && pwd)
. "$here/wine-env.sh"
export WINEPREFIX=${WINEPREFIX:-$build/wineprefix}

xvfb_pid=""
started_server=""
cleanup() {
    if [ -n "$started_server" ]; then wineserver -k >/dev/null 2>&1 || true; fi
    if [ -n "$xvfb_pid" ]; then kill "$xvfb_pid" >/dev/null 2>&1 || true; wait "$xvfb_pid" 2>/dev/null || true; fi
}
trap cleanup EXIT

# Without a display Wine hangs on the first window, so the display comes first.
if [ -z "${QN_KEEP_DISPLAY:-}" ] || [ -z "${DISPLAY:-}" ]; then
    fifo=$(mktemp -u)
    mkfifo "$fifo"
    Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$fifo" >/dev/null 2>&1 &
    xvfb_pid=$!
    read -r -t 20 disp <"$fifo" || { echo "with-wine: Xvfb did not start" >&2; rm -f "$fifo"; exit 1; }
    rm -f "$fifo"
    export DISPLAY=":$disp"
fi

"$here/wine-prefix.sh" "$WINEPREFIX"

# A persistent server cuts every program start to a fraction of a second. Its output must not hold
# the caller's pipes open, so it gets /dev/null and its own session.

setsid wineserver -p </dev/null >/dev/null 2>&1 || true
started_server=1
export QN_WINE_READY=1

set +e
"$@"
rc=$?
set -e
exit $rc
