#!/usr/bin/env bash
# Runs a command with what Windows programs need here: a virtual X display, a prepared Wine prefix
# and one persistent wineserver. Cleans up the displays and the servers it started.
#
#   tools/with-wine.sh [-b BUILD_DIR] [-d DESKTOPS] command [args...]
#
# The Wine prefix lives in BUILD_DIR/wineprefix (default: build/ beside this script's folder), or
# WINEPREFIX when that is set. One run at a time has a prefix: the end of a run stops the servers it
# started, and with them every program of another run on the same prefix, which then ends with exit
# code 0 as if it had passed. A run that finds its prefix in use by another works in a folder of its
# own (BUILD_DIR/wine-runs/run-XXXXXX, removed at its end) with a copy of the prefix, as
# tools/fuzz-long.sh does, so two runs on one build go on side by side.
#
# With -d, it also prepares that many desktops: each a Wine prefix of its own (BUILD_DIR/desktops/N,
# or desktops/N in the run's own folder: a copy of the run's prefix whose read-only system folders
# are hard links), its own display and its own wineserver, so that nothing is shared between two
# programs that run at once: not the foreground window, the keyboard focus, the cursor nor the
# windows. tools/wine-run.sh runs each program on a free desktop of the set.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
build="$here/../build"
desktops=0
while [ $# -gt 0 ]; do
    case "$1" in
    -b) build=$2; shift 2 ;;
    -d) desktops=$2; shift 2 ;;
    *) break ;;
    esac
done
mkdir -p "$build"
build=$(cd "$build" && pwd)
. "$here/wine-env.sh"
export WINEPREFIX=${WINEPREFIX:-$build/wineprefix}

xvfb_pids=()
servers=()
own=""
cleanup() {
    local prefix
    for prefix in "${servers[@]}"; do WINEPREFIX=$prefix wineserver -k >/dev/null 2>&1 || true; done
    for pid in "${xvfb_pids[@]}"; do kill "$pid" >/dev/null 2>&1 || true; done
    for pid in "${xvfb_pids[@]}"; do wait "$pid" 2>/dev/null || true; done
    if [ -n "$own" ]; then
        # The servers write their registries as they end; the folder goes once they are gone.
        for prefix in "${servers[@]}"; do WINEPREFIX=$prefix wineserver -w >/dev/null 2>&1 || true; done
        rm -rf "$own"
    fi
}
trap cleanup EXIT

# Starts a virtual display; its name (":N") goes to $display.
display=""
start_display() {
    local fifo number
    fifo=$(mktemp -u)
    mkfifo "$fifo"
    Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$fifo" >/dev/null 2>&1 8>&- &
    xvfb_pids+=($!)
    read -r -t 20 number <"$fifo" || { echo "with-wine: Xvfb did not start" >&2; rm -f "$fifo"; exit 1; }
    rm -f "$fifo"
    display=":$number"
}

# A persistent server cuts every program start to a fraction of a second. Its output must not hold
# the caller's pipes open, so it gets /dev/null and its own session.
start_server() {
    WINEPREFIX=$1 setsid wineserver -p </dev/null >/dev/null 2>&1 8>&- || true
    servers+=("$1")
}

# Without a display Wine hangs on the first window, so the display comes first.
if [ -z "${QN_KEEP_DISPLAY:-}" ] || [ -z "${DISPLAY:-}" ]; then
    start_display
    export DISPLAY=$display
fi

"$here/wine-prefix.sh" "$WINEPREFIX" 8>&-
# The run holds the prefix while it lasts (fd 8, which no process it starts inherits: one that
# outlived the run would keep the prefix from the next). Its desktops lie beside the prefix.
exec 8>"$WINEPREFIX.in-use"
if ! flock -n 8; then
    exec 8>&-
    mkdir -p "$build/wine-runs"
    own=$(mktemp -d "$build/wine-runs/run-XXXXXX")
    "$here/wine-prefix.sh" --copy-of "$WINEPREFIX" "$own/wineprefix"
    export WINEPREFIX="$own/wineprefix"
fi
start_server "$WINEPREFIX"

if [ "$desktops" -gt 0 ]; then
    pool="$(dirname "$WINEPREFIX")/desktops"
    mkdir -p "$pool"
    for ((n = 1; n <= desktops; n++)); do
        "$here/wine-prefix.sh" --copy-of "$WINEPREFIX" "$pool/$n" 8>&-
        start_server "$pool/$n"
        start_display
        printf 'DISPLAY=%s\nWINEPREFIX=%s\n' "$display" "$pool/$n" >"$pool/$n.env"
    done
    # Desktops of an earlier, larger set are not handed out.
    for env in "$pool"/*.env; do
        n=$(basename "$env" .env)
        [ "$n" -le "$desktops" ] 2>/dev/null || rm -f "$env"
    done
    export QN_DESKTOPS="$pool"
fi
export QN_WINE_READY=1

set +e
"$@" 8>&-
rc=$?
set -e
exit $rc
