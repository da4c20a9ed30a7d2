#!/usr/bin/env bash
# Builds both trees and lays out dist/Ostravel/: the host build first (its tools generate
# every asset), then the Windows build, whose install step packs programs and assets.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
cache_root=${OSTRAVEL_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/ostravel}
deps=$(readlink -f "$cache_root/mingw-deps")
jobs=${OSTRAVEL_JOBS:-$(nproc)}
host=$root/build/host
win=$root/build/win
dist=$root/dist/Ostravel

configure() { # configure DIR [args...]: only when the folder has no configured tree yet
  local dir=$1; shift
  if [ ! -f "$dir/build.ninja" ]; then
    cmake -S "$root" -B "$dir" -G Ninja "$@" >/dev/null
  fi
}

configure "$host" -DCMAKE_BUILD_TYPE=RelWithDebInfo
cmake --build "$host" -j "$jobs"

configure "$win" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_TOOLCHAIN_FILE="$root/cmake/mingw-i686.cmake" \
  -DOSTRAVEL_MINGW_DEPS="$deps" -DOSTRAVEL_HOST_BUILD="$host"
cmake --build "$win" -j "$jobs"

rm -rf "$dist"
cmake --install "$win" --prefix "$dist" --strip >/dev/null
echo "build: $dist"
