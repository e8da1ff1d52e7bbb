#!/usr/bin/env bash
# Configures and builds the project into BUILD_DIR (default: build/). Extra arguments go to cmake.
# QN_BUILD_TARGET names the one target to build (with what it needs); everything by default.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
root=$(cd "$here/.." && pwd)
build=${QN_BUILD_DIR:-$root/build}
"$here/install-deps.sh"
launcher=()
# ccache hashes absolute paths unless told where the tree starts: with the base directory at the
# repository's root, a clone in another folder reuses what any other clone compiled here.
export CCACHE_BASEDIR="$root" CCACHE_NOHASHDIR=true
# The library compiles with precompiled headers, which ccache caches only when told to.
export CCACHE_SLOPPINESS=pch_defines,time_macros,include_file_mtime,include_file_ctime
command -v ccache >/dev/null && launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache -DCMAKE_C_COMPILER_LAUNCHER=ccache)
if [ ! -f "$build/CMakeCache.txt" ]; then
    cmake -S "$root" -B "$build" -G Ninja \
        -DCMAKE_TOOLCHAIN_FILE="$root/cmake/toolchain-mingw64.cmake" \
        -DCMAKE_BUILD_TYPE=${QN_BUILD_TYPE:-RelWithDebInfo} -DQN_WERROR=ON "${launcher[@]}" "$@"
fi
cmake --build "$build" ${QN_BUILD_TARGET:+--target "$QN_BUILD_TARGET"}
