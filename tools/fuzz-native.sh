#!/usr/bin/env bash
# Builds the library's file-format cores natively with clang, AddressSanitizer and
# UndefinedBehaviorSanitizer (tests/fuzz/native) and runs each libFuzzer target for a bounded time,
# one after the other (the test suite runs beside them). Every target first runs its seeds and
# every earlier finding as regression inputs.
# Exits non-zero when a target finds a crash, a sanitizer report, a leak or a time-out.
#
#   tools/fuzz-native.sh [-b BUILD_DIR] [-t SECONDS_PER_TARGET] [target ...]
#
# The build goes to BUILD_DIR/native-fuzz (default build/). Findings are written to
# tests/fuzz-findings/<reader>/ in the source tree, so that they can be committed as regression
# inputs; with CI set they go to BUILD_DIR/native-fuzz/findings/<reader>/ instead.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
root=$(cd "$here/.." && pwd)
build=${QN_BUILD_DIR:-$root/build}
seconds=${QN_FUZZ_SECONDS:-10}
while getopts "b:t:" opt; do
    case $opt in
    b) build=$OPTARG ;;
    t) seconds=$OPTARG ;;
    *) exit 2 ;;
    esac
done
shift $((OPTIND - 1))
mkdir -p "$build"
build=$(cd "$build" && pwd)
out="$build/native-fuzz"

# target name, then the reader folders whose seeds and findings it shares
declare -A folders=(
    [FuzzIniSyntax]="ini"
    [FuzzStringLists]="stringlist"
    [FuzzBmpHeader]="bmp bmp-stream"
    [FuzzTexFontDescription]="texfont"
    [FuzzJpegFrame]="jpeg"
)
targets=("$@")
[ ${#targets[@]} -eq 0 ] && targets=(FuzzIniSyntax FuzzStringLists FuzzBmpHeader FuzzTexFontDescription FuzzJpegFrame)

if ! command -v clang++ >/dev/null; then
    "$here/install-deps.sh"
fi
if [ ! -f "$out/CMakeCache.txt" ]; then
    CXX=clang++ cmake -S "$root/tests/fuzz/native" -B "$out" -G Ninja >"$out.configure.log" 2>&1 ||
        { cat "$out.configure.log"; exit 1; }
fi
cmake --build "$out" >"$out.build.log" 2>&1 || { cat "$out.build.log"; exit 1; }

findings_root="$root/tests/fuzz-findings"
[ -n "${CI:-}" ] && findings_root="$out/findings"

failed=0
for target in "${targets[@]}"; do
    [ -n "${folders[$target]:-}" ] || { echo "fuzz-native: no target $target" >&2; exit 2; }
    read -r -a names <<<"${folders[$target]}"
    corpus="$out/corpus/$target"
    findings="$findings_root/${names[0]}"
    mkdir -p "$corpus" "$findings"
    dirs=("$corpus")
    for name in "${names[@]}"; do
        [ -d "$root/tests/fuzz/seeds/$name" ] && dirs+=("$root/tests/fuzz/seeds/$name")
        [ -d "$root/tests/fuzz-findings/$name" ] && dirs+=("$root/tests/fuzz-findings/$name")
    done
    # Inputs as long as the longest seed or finding (libFuzzer cuts longer ones, so a regression input
    # would not reach the target whole), and never shorter than 64 KiB.
    max_len=$(find "${dirs[@]}" -type f -printf '%s\n' 2>/dev/null | sort -n | tail -1)
    [ -n "$max_len" ] && [ "$max_len" -gt 65536 ] || max_len=65536
    # New corpus entries go to the first folder only (the build's); the others are read.
    if ASAN_OPTIONS=detect_leaks=1:allocator_may_return_null=1 \
        UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1:suppressions="$root/tests/fuzz/native/ubsan.supp" \
        "$out/$target" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -max_len="$max_len" \
        -print_final_stats=1 -artifact_prefix="$findings/native-" "${dirs[@]}" >"$out/$target.log" 2>&1; then
        runs=$(grep -o 'stat::number_of_executed_units: *[0-9]*' "$out/$target.log" | grep -o '[0-9]*$' || true)
        echo "fuzz-native: $target passed (${runs:-?} inputs in ${seconds} s)"
    else
        failed=1
        echo "fuzz-native: $target FAILED; the input is saved under $findings (log: $out/$target.log)"
        grep -aE 'ERROR|SUMMARY|runtime error|Test unit written|string lists:|ini syntax:|bmp header:|description:' \
            "$out/$target.log" | head -20
    fi
done
exit $failed
