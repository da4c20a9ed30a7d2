#!/usr/bin/env bash
# Makes a Debian 12 machine ready to build and test the anthology, idempotently:
# host packages, the mingw-w64 cross compilers, Wine with 32-bit Mesa under Xvfb, and the
# Windows-side libraries built once from Debian's source packages into a cache keyed by
# their versions. Takes seconds when nothing changed. Prints one line per step; what the
# steps print (apt, the libraries' builds and their warnings) goes to a log whose path a
# failing step names.
set -euo pipefail

here=$(cd "$(dirname "$0")/.." && pwd)
cache_root=${OSTRAVEL_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/ostravel}
mkdir -p "$cache_root"
export OSTRAVEL_SETUP_LOG=$cache_root/setup.log
: >"$OSTRAVEL_SETUP_LOG"
sudo=""
[ "$(id -u)" -eq 0 ] || sudo="sudo"

host_packages=(
  build-essential python3 cmake ninja-build pkg-config dpkg-dev clang libclang-rt-14-dev llvm
  googletest libgtest-dev libgmock-dev libbenchmark-dev libsdl2-dev
  libvorbis-dev libogg-dev libyaml-dev libstb-dev libtinyobjloader-dev
  libglew-dev libglfw3-dev libminizip-dev zlib1g-dev libirrlicht-dev
  fonts-dejavu-core fonts-dejavu-extra
  mingw-w64 gcc-mingw-w64-i686-posix g++-mingw-w64-i686-posix libz-mingw-w64-dev
  xvfb xdotool imagemagick x11-utils bc
)
i386_packages=(wine wine32:i386 libgl1:i386 libgl1-mesa-dri:i386 libglx-mesa0:i386 libasound2:i386)

source "$here/scripts/setup-log.sh"

missing_packages() {
  local p
  for p in "$@"; do
    dpkg-query -W -f='${db:Status-Status}\n' "$p" 2>/dev/null | grep -qx installed || echo "$p"
  done
}

ensure_packages() {
  local need
  if ! dpkg --print-foreign-architectures | grep -qx i386; then
    $sudo dpkg --add-architecture i386
    apt_updated=""
  fi
  need=$(missing_packages "${host_packages[@]}" "${i386_packages[@]}")
  [ -n "$need" ] || return 0
  echo "setup: installing:" $need
  [ -n "${apt_updated:-}" ] || { logged "updating the package lists" $sudo apt-get update -qq; apt_updated=1; }
  # shellcheck disable=SC2086
  logged "installing packages" $sudo env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq \
    --no-install-recommends $need
}

# apt-get source needs deb-src entries for the suites the machine already uses.
ensure_deb_src() {
  if grep -rqsE '^(deb-src|Types:.*deb-src)' /etc/apt/sources.list /etc/apt/sources.list.d/; then
    return 0
  fi
  echo "setup: adding deb-src entries"
  local f out=/etc/apt/sources.list.d/ostravel-deb-src.sources
  : | $sudo tee "$out" >/dev/null
  for f in /etc/apt/sources.list.d/*.sources; do
    [ -e "$f" ] && [ "$f" != "$out" ] || continue
    sed -e 's/^Types:.*/Types: deb-src/' "$f" | $sudo tee -a "$out" >/dev/null
    echo | $sudo tee -a "$out" >/dev/null
  done
  if [ -f /etc/apt/sources.list ]; then
    sed -n 's/^deb \(.*\)/deb-src \1/p' /etc/apt/sources.list |
      $sudo tee /etc/apt/sources.list.d/ostravel-deb-src.list >/dev/null
  fi
  logged "updating the package lists" $sudo apt-get update -qq
}

version_of() { dpkg-query -W -f='${Version}' "$1"; }

deps_key() {
  {
    for p in libogg-dev libvorbis-dev libyaml-dev libglew-dev libglfw3-dev libirrlicht-dev \
             libminizip-dev googletest libz-mingw-w64-dev g++-mingw-w64-i686-posix \
             libstb-dev libtinyobjloader-dev; do
      echo "$p $(version_of "$p")"
    done
    cat "$here/scripts/build-mingw-deps.sh" "$here/cmake/mingw-i686.cmake"
  } | sha256sum | cut -c1-16
}

ensure_packages
key=$(deps_key)
prefix="$cache_root/mingw-deps-$key"
if [ ! -f "$prefix/.complete" ]; then
  ensure_deb_src
  bash "$here/scripts/build-mingw-deps.sh" "$prefix" "$here/cmake/mingw-i686.cmake"
  touch "$prefix/.complete"
fi
ln -sfn "$prefix" "$cache_root/mingw-deps"
for old in "$cache_root"/mingw-deps-*; do
  [ "$old" = "$prefix" ] || rm -rf "$old"
done
echo "setup: ready (Windows libraries in $prefix)"
