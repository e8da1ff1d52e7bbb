#!/usr/bin/env bash
# Names the code addresses that the tests print as "module+0xoffset" (the reentry sweep's stacks):
# each gets the function and source line appended, from the build's modules (bin/) or Wine's own.
#
#   tools/symbolize.sh [-b BUILD_DIR] < log        (or: ... | tools/symbolize.sh)
set -uo pipefail
here=$(cd "$(dirname "$0")" && pwd)
build="$here/../build"
[ "${1:-}" = "-b" ] && { build=$2; shift 2; }
wine_dlls=$(ls -d /usr/lib/x86_64-linux-gnu/wine/x86_64-windows 2>/dev/null | head -n 1)
declare -A bases
image_base() { # file
    x86_64-w64-mingw32-objdump -p "$1" 2>/dev/null | awk '/^ImageBase/ { print $2; exit }'
}
while IFS= read -r line; do
    if [[ $line =~ ([A-Za-z0-9_.-]+\.(dll|exe|DLL|EXE))\+0x([0-9a-fA-F]+) ]]; then
        module=${BASH_REMATCH[1]}
        offset=${BASH_REMATCH[3]}
        file=""
        for candidate in "$build/bin/$module" "$wine_dlls/${module,,}"; do
            [ -f "$candidate" ] && { file=$candidate; break; }
        done
        if [ -n "$file" ]; then
            [ -n "${bases[$file]:-}" ] || bases[$file]=$(image_base "$file")
            address=$(printf '0x%x' $((16#${bases[$file]} + 16#$offset)))
            # The function that holds the address (the last of an inlined chain) and the line of the
            # innermost, without parameter lists.
            mapfile -t named < <(x86_64-w64-mingw32-addr2line -f -C -i -e "$file" "$address" 2>/dev/null)
            if [ ${#named[@]} -ge 2 ]; then
                function=${named[${#named[@]} - 2]}
                function=${function%%(*}
                name="$function ${named[1]##*/}"
            else
                name=""
            fi
            line="$line  $name"
        fi
    fi
    printf '%s\n' "$line"
done
