#!/usr/bin/env bash
# Builds the Windows-side libraries from Debian's source packages into PREFIX with the
# project's mingw toolchain: libogg, libvorbis (vorbisfile), libyaml, glew, glfw3, irrXML,
# minizip and GoogleTest. Header-only dependencies are copied from their -dev packages.
# Prints one line per library; the builds' output goes to $OSTRAVEL_SETUP_LOG.
# Usage: build-mingw-deps.sh PREFIX TOOLCHAIN_FILE
set -euo pipefail
prefix=$1
toolchain=$2
here=$(cd "$(dirname "$0")/.." && pwd)
: "${OSTRAVEL_SETUP_LOG:=$(dirname "$prefix")/setup.log}"
source "$here/scripts/setup-log.sh"
jobs=$(nproc)
work=$(mktemp -d "${TMPDIR:-/tmp}/ostravel-deps.XXXXXX")
trap 'rm -rf "$work"' EXIT
rm -rf "$prefix"
mkdir -p "$prefix/include" "$prefix/lib"
cc=i686-w64-mingw32-gcc-posix
cxx=i686-w64-mingw32-g++-posix
ar=i686-w64-mingw32-ar
flags="-O2 -msse2 -mfpmath=sse"

fetch() { # fetch SOURCE_PACKAGE -> sets src to the unpacked folder
  logged "apt-get source $1" bash -c 'cd "$1" && apt-get source -qq "$2"' _ "$work" "$1"
  src=$(find "$work" -maxdepth 1 -mindepth 1 -type d -name "$1-*" | head -n 1)
}

cmake_build() { # cmake_build SOURCE_DIR NAME [cmake args...]
  local src=$1 name=$2; shift 2
  logged "configuring $name" cmake -S "$src" -B "$work/build-$name" -G Ninja \
    -DCMAKE_BUILD_TYPE=Release -DCMAKE_TOOLCHAIN_FILE="$toolchain" -DOSTRAVEL_MINGW_DEPS="$prefix" \
    -DCMAKE_INSTALL_PREFIX="$prefix" -DCMAKE_PREFIX_PATH="$prefix" -DBUILD_SHARED_LIBS=OFF "$@"
  logged "building $name" cmake --build "$work/build-$name" -j "$jobs"
  logged "installing $name" cmake --install "$work/build-$name"
}

# The steps below run as one command each under `logged`, where errexit does not apply:
# each chains its commands with &&.
build_glew() {
  # glew's own static target links objects built for the DLL; build the static library directly.
  $cc $flags -DGLEW_STATIC -DGLEW_NO_GLU -I"$src/include" -c "$src/src/glew.c" -o "$work/glew.o" &&
    $ar rcs "$prefix/lib/libglew32.a" "$work/glew.o" &&
    mkdir -p "$prefix/include/GL" &&
    cp "$src"/include/GL/*.h "$prefix/include/GL/"
}

build_irrxml() {
  mkdir -p "$prefix/include/irrlicht" &&
    cp "$src"/include/*.h "$prefix/include/irrlicht/" &&
    $cxx $flags -D_IRR_STATIC_LIB_ -I"$src/include" -c "$src/source/Irrlicht/irrXML.cpp" \
      -o "$work/irrXML.o" &&
    $ar rcs "$prefix/lib/libirrXML.a" "$work/irrXML.o"
}

build_minizip() {
  local f
  mkdir -p "$prefix/include/minizip" || return 1
  for f in unzip ioapi zip; do
    $cc $flags -I/usr/i686-w64-mingw32/include -c "$src/$f.c" -o "$work/mz-$f.o" || return 1
  done
  $ar rcs "$prefix/lib/libminizip.a" "$work"/mz-*.o &&
    cp "$src"/unzip.h "$src"/ioapi.h "$src"/zip.h "$prefix/include/minizip/"
}

# Header-only libraries: the same headers the host build uses.
copy_headers() {
  cp /usr/include/stb/stb_image.h /usr/include/stb/stb_vorbis.h /usr/include/stb/stb_truetype.h \
    /usr/include/stb/stb_image_write.h "$prefix/include/" &&
    cp /usr/include/tiny_obj_loader.h "$prefix/include/"
}

echo "setup: building the Windows libraries into $prefix (output in $OSTRAVEL_SETUP_LOG)"

echo "setup: libogg"
fetch libogg
cmake_build "$src" ogg -DINSTALL_DOCS=OFF -DBUILD_TESTING=OFF

echo "setup: libvorbis"
fetch libvorbis
cmake_build "$src" vorbis -DOGG_INCLUDE_DIR="$prefix/include" -DOGG_LIBRARY="$prefix/lib/libogg.a"

echo "setup: libyaml"
fetch libyaml
cmake_build "$src" yaml -DBUILD_TESTING=OFF -DINSTALL_CMAKE_DIR=lib/cmake/yaml

echo "setup: glfw3"
fetch glfw3
cmake_build "$src" glfw -DGLFW_BUILD_EXAMPLES=OFF -DGLFW_BUILD_TESTS=OFF -DGLFW_BUILD_DOCS=OFF

echo "setup: glew"
fetch glew
logged "building glew" build_glew

echo "setup: irrXML"
fetch irrlicht
logged "building irrXML" build_irrxml

echo "setup: minizip"
fetch minizip
logged "building minizip" build_minizip

echo "setup: GoogleTest"
cmake_build /usr/src/googletest gtest -DBUILD_GMOCK=ON -DINSTALL_GTEST=ON

logged "copying the header-only libraries" copy_headers
echo "setup: Windows libraries built"
