#!/usr/bin/env bash
# Runs a command with what Windows programs need here: a virtual X display, a prepared Wine prefix
# and one persistent wineserver. Cleans up the displays and the servers it started.
#
#   tools/with-wine.sh [-b BUILD_DIR] [-d DESKTOPS] command [args...]
#
# The Wine prefix lives in BUILD_DIR/wineprefix (default: build/ beside this script's folder).
#
# With -d, it also prepares that many desktops: each a Wine prefix of its own (BUILD_DIR/desktops/N,
# a copy of the build's prefix whose read-only system folders are hard links), its own display and
# its own wineserver, so that nothing is shared between two programs that run at once: not the
# foreground window, the keyboard focus, the cursor nor the windows. tools/wine-run.sh runs each
# program on a free desktop of the set.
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
cleanup() {
    local prefix
    for prefix in "${servers[@]}"; do WINEPREFIX=$prefix wineserver -k >/dev/null 2>&1 || true; done
    for pid in "${xvfb_pids[@]}"; do kill "$pid" >/dev/null 2>&1 || true; done
    for pid in "${xvfb_pids[@]}"; do wait "$pid" 2>/dev/null || true; done
}
trap cleanup EXIT

# Starts a virtual display; its name (":N") goes to $display.
display=""
start_display() {
    local fifo number
    fifo=$(mktemp -u)
    mkfifo "$fifo"
    Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$fifo" >/dev/null 2>&1 &
    xvfb_pids+=($!)
    read -r -t 20 number <"$fifo" || { echo "with-wine: Xvfb did not start" >&2; rm -f "$fifo"; exit 1; }
    rm -f "$fifo"
    display=":$number"
}

# A persistent server cuts every program start to a fraction of a second. Its output must not hold
# the caller's pipes open, so it gets /dev/null and its own session.
start_server() {
    WINEPREFIX=$1 setsid wineserver -p </dev/null >/dev/null 2>&1 || true
    servers+=("$1")
}

# Without a display Wine hangs on the first window, so the display comes first.
if [ -z "${QN_KEEP_DISPLAY:-}" ] || [ -z "${DISPLAY:-}" ]; then
    start_display
    export DISPLAY=$display
fi

"$here/wine-prefix.sh" "$WINEPREFIX"
start_server "$WINEPREFIX"

if [ "$desktops" -gt 0 ]; then
    pool="$build/desktops"
    mkdir -p "$pool"
    for ((n = 1; n <= desktops; n++)); do
        "$here/wine-prefix.sh" --copy-of "$WINEPREFIX" "$pool/$n"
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
"$@"
rc=$?
set -e
exit $rc
