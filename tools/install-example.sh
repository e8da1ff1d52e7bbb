#!/usr/bin/env bash
# Runs the README's quick-start lines that install a finished build and build and run the example
# host of examples/skinned-dialog against the installed package alone, exactly as the README gives
# them: in a temporary folder laid out as the repository (its cmake/, examples/ and tools/, and the
# build under test as build/), so that the package and the example's build land there. Exits with
# the first failing line's answer, or the example's: 0 when every step of it worked. Builds nothing
# of the project: run tools/build.sh first.
#
#   tools/install-example.sh [-b BUILD_DIR] [-k]
#
# -k keeps the temporary folder and names it.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
root=$(cd "$here/.." && pwd)
build=${QN_BUILD_DIR:-$root/build}
keep=""
while getopts "b:k" option; do
    case $option in
        b) build=$OPTARG ;;
        k) keep=1 ;;
        *) sed -n '2,11p' "$0" >&2; exit 2 ;;
    esac
done
build=$(cd "$build" && pwd)
[ -f "$build/bin/qngui.dll" ] || { echo "install-example: $build has no finished build; run tools/build.sh first" >&2; exit 1; }

# The indented block after the README's marker line, its indent taken off.
commands=$(awk '
    /<!-- tools\/install-example.sh runs the lines of the next block/ { found = 1; next }
    found && /^    / { sub(/^    /, ""); print; inside = 1; next }
    found && inside { exit }
' "$root/README.md")
[ -n "$commands" ] || { echo "install-example: the README holds no block of quick-start lines" >&2; exit 1; }

work=$(mktemp -d)
[ -n "$keep" ] || trap 'rm -rf "$work"' EXIT
for folder in cmake examples tools; do
    ln -s "$root/$folder" "$work/$folder"
done
ln -s "$build" "$work/build"
if command -v ccache >/dev/null; then
    # The README's lines name no compiler launcher; CMake takes one from the environment.
    export CMAKE_CXX_COMPILER_LAUNCHER=ccache CCACHE_BASEDIR="$work" CCACHE_NOHASHDIR=true
fi
printf 'install-example: running in %s:\n%s\n' "$work" "$commands"
cd "$work"
status=0
bash -euo pipefail -c "$commands" || status=$?
[ -z "$keep" ] || echo "install-example: kept $work"
exit $status
