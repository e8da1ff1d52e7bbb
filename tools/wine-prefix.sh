#!/usr/bin/env bash
# Creates a Wine prefix once, under a lock: unmanaged windows (no window manager on the virtual display),
# no crash dialog, Wine's own fonts and the metric-compatible replacements for the usual Windows faces.
#
#   tools/wine-prefix.sh PREFIX
#   tools/wine-prefix.sh --copy-of BASE PREFIX   (a copy of the ready prefix BASE, made again when
#                                                 BASE was made again)
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
. "$here/wine-env.sh"

if [ "${1:-}" = "--copy-of" ]; then
    base=$2
    prefix=$3
    mkdir -p "$(dirname "$prefix")"
    exec 9>"$prefix.lock"
    flock 9
    stamp=$(stat -c %Y "$base/.qn-ready")
    if [ -f "$prefix/.qn-ready" ] && [ "$(cat "$prefix/.qn-ready")" = "$stamp" ]; then exit 0; fi
    rm -rf "$prefix"
    # Hard links first (no data is copied), then a copy of its own of every file outside the
    # system folders, which hold only the platform's DLLs and resources that nothing writes:
    # Wine, its registry and the programs write the others.
    cp -a --link "$base/." "$prefix/"
    rm -f "$prefix/.qn-ready"
    (cd "$base" && find . -type f ! -path './drive_c/windows/system32/*' ! -path './drive_c/windows/winsxs/*' -print0) |
        while IFS= read -r -d '' file; do
            cp -a --remove-destination "$base/$file" "$prefix/$file"
        done
    echo "$stamp" >"$prefix/.qn-ready"
    exit 0
fi

prefix=$1
mkdir -p "$(dirname "$prefix")"
exec 9>"$prefix.lock"
flock 9
if [ -f "$prefix/.qn-ready" ]; then exit 0; fi
rm -rf "$prefix"
export WINEPREFIX="$prefix"
wine64 wineboot -i </dev/null >"$prefix.log" 2>&1 || { cat "$prefix.log" >&2; exit 1; }
reg=$(mktemp --suffix=.reg)
cat >"$reg" <<'REG'
REGEDIT4

[HKEY_CURRENT_USER\Software\Wine\X11 Driver]
"Managed"="N"
"Decorated"="N"

[HKEY_CURRENT_USER\Software\Wine\WineDbg]
"ShowCrashDialog"=dword:00000000

[HKEY_CURRENT_USER\Software\Wine\Fonts\Replacements]
"Arial"="Liberation Sans"
"Times New Roman"="Liberation Serif"
"Courier New"="Liberation Mono"
REG
wine64 regedit /S "$(winepath -w "$reg" 2>/dev/null || echo "Z:${reg//\//\\}")" </dev/null >>"$prefix.log" 2>&1
rm -f "$reg"
fonts="$prefix/drive_c/windows/Fonts"
mkdir -p "$fonts"
cp -n /usr/share/wine/fonts/* "$fonts/" 2>/dev/null || true
for f in /usr/share/fonts/truetype/liberation/*.ttf /usr/share/fonts/truetype/liberation2/*.ttf; do
    [ -f "$f" ] && cp -n "$f" "$fonts/" 2>/dev/null || true
done
wineserver -w
touch "$prefix/.qn-ready"
