#!/usr/bin/env bash
# Installs what building and running the project needs on a fresh Debian machine; does nothing
# when everything is already there. Needs root (or sudo).
set -euo pipefail
pkgs=(g++-mingw-w64-x86-64-posix wine64 wine64-preloader xvfb xauth fonts-wine fonts-liberation
      cmake ninja-build googletest libsimpleini-dev libstb-dev ccache clang libclang-rt-14-dev
      python3 python3-clang-14 libclang1-14)
missing=()
for p in "${pkgs[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0
sudo=""
[ "$(id -u)" -ne 0 ] && sudo=sudo
echo "Installing: ${missing[*]}"
export DEBIAN_FRONTEND=noninteractive
$sudo apt-get update -qq
$sudo apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
