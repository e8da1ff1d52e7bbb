#!/usr/bin/env bash
# Installs a finished build into a temporary prefix, configures and builds the example host of
# examples/skinned-dialog against that prefix alone (the same MinGW-w64 toolchain file), and runs it
# under Wine. Exits with the example's answer: 0 when every step of it worked. Builds nothing of the
# project: run tools/build.sh first.
#
#   tools/install-example.sh [-b BUILD_DIR] [-k]
#
# -k keeps the prefix and the example's build folder and names them.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
root=$(cd "$here/.." && pwd)
build=${QN_BUILD_DIR:-$root/build}
keep=""
while getopts "b:k" option; do
    case $option in
        b) build=$OPTARG ;;
        k) keep=1 ;;
        *) sed -n '2,9p' "$0" >&2; exit 2 ;;
    esac
done
build=$(cd "$build" && pwd)
[ -f "$build/bin/qngui.dll" ] || { echo "install-example: $build has no finished build; run tools/build.sh first" >&2; exit 1; }

work=$(mktemp -d)
[ -n "$keep" ] || trap 'rm -rf "$work"' EXIT
prefix="$work/prefix"
cmake --install "$build" --prefix "$prefix" >"$work/install.log"
launcher=()
if command -v ccache >/dev/null; then
    export CCACHE_BASEDIR="$root" CCACHE_NOHASHDIR=true
    launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
fi
cmake -S "$root/examples/skinned-dialog" -B "$work/example" -G Ninja \
    -DCMAKE_TOOLCHAIN_FILE="$root/cmake/toolchain-mingw64.cmake" -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_PREFIX_PATH="$prefix" "${launcher[@]}" >"$work/configure.log" ||
    { cat "$work/configure.log"; exit 1; }
cmake --build "$work/example" || exit 1
[ -z "$keep" ] || echo "install-example: prefix $prefix, example built in $work/example"
cd "$work/example"
"$here/wine-run.sh" ./skinned_dialog_host.exe
