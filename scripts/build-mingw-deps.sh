#!/usr/bin/env bash
# Builds the Windows-side libraries from Debian's source packages into PREFIX with the
# project's mingw toolchain: libogg, libvorbis (vorbisfile), libyaml, glew, glfw3, irrXML,
# minizip and GoogleTest. Header-only dependencies are copied from their -dev packages.
# Usage: build-mingw-deps.sh PREFIX TOOLCHAIN_FILE
set -euo pipefail
prefix=$1
toolchain=$2
jobs=$(nproc)
work=$(mktemp -d "${TMPDIR:-/tmp}/ostravel-deps.XXXXXX")
trap 'rm -rf "$work"' EXIT
rm -rf "$prefix"
mkdir -p "$prefix/include" "$prefix/lib"
cc=i686-w64-mingw32-gcc-posix
cxx=i686-w64-mingw32-g++-posix
ar=i686-w64-mingw32-ar
flags="-O2 -msse2 -mfpmath=sse"

fetch() { # fetch SOURCE_PACKAGE -> prints the unpacked folder
  (cd "$work" && apt-get source -qq "$1" >/dev/null 2>&1) || { echo "apt-get source $1 failed" >&2; exit 1; }
  find "$work" -maxdepth 1 -mindepth 1 -type d -name "$1-*" | head -n 1
}

cmake_build() { # cmake_build SOURCE_DIR NAME [cmake args...]
  local src=$1 name=$2; shift 2
  cmake -S "$src" -B "$work/build-$name" -G Ninja -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_TOOLCHAIN_FILE="$toolchain" -DOSTRAVEL_MINGW_DEPS="$prefix" \
    -DCMAKE_INSTALL_PREFIX="$prefix" -DCMAKE_PREFIX_PATH="$prefix" \
    -DBUILD_SHARED_LIBS=OFF "$@" >"$work/$name.log" 2>&1 ||
    { tail -n 40 "$work/$name.log"; exit 1; }
  cmake --build "$work/build-$name" -j "$jobs" >>"$work/$name.log" 2>&1 &&
    cmake --install "$work/build-$name" >>"$work/$name.log" 2>&1 ||
    { tail -n 40 "$work/$name.log"; exit 1; }
}

echo "setup: building Windows libraries into $prefix"

src=$(fetch libogg)
cmake_build "$src" ogg -DINSTALL_DOCS=OFF -DBUILD_TESTING=OFF

src=$(fetch libvorbis)
cmake_build "$src" vorbis -DOGG_INCLUDE_DIR="$prefix/include" -DOGG_LIBRARY="$prefix/lib/libogg.a"

src=$(fetch libyaml)
cmake_build "$src" yaml -DBUILD_TESTING=OFF -DINSTALL_CMAKE_DIR=lib/cmake/yaml

src=$(fetch glfw3)
cmake_build "$src" glfw -DGLFW_BUILD_EXAMPLES=OFF -DGLFW_BUILD_TESTS=OFF -DGLFW_BUILD_DOCS=OFF

src=$(fetch glew)
# glew's own static target links objects built for the DLL; build the static library directly.
$cc $flags -DGLEW_STATIC -DGLEW_NO_GLU -I"$src/include" -c "$src/src/glew.c" -o "$work/glew.o"
$ar rcs "$prefix/lib/libglew32.a" "$work/glew.o"
mkdir -p "$prefix/include/GL"
cp "$src"/include/GL/*.h "$prefix/include/GL/"

src=$(fetch irrlicht)
mkdir -p "$prefix/include/irrlicht"
cp "$src"/include/*.h "$prefix/include/irrlicht/"
$cxx $flags -D_IRR_STATIC_LIB_ -I"$src/include" -c "$src/source/Irrlicht/irrXML.cpp" -o "$work/irrXML.o"
$ar rcs "$prefix/lib/libirrXML.a" "$work/irrXML.o"

src=$(fetch minizip)
mkdir -p "$prefix/include/minizip"
for f in unzip ioapi zip; do
  $cc $flags -I/usr/i686-w64-mingw32/include -c "$src/$f.c" -o "$work/mz-$f.o"
done
$ar rcs "$prefix/lib/libminizip.a" "$work"/mz-*.o
cp "$src"/unzip.h "$src"/ioapi.h "$src"/zip.h "$prefix/include/minizip/"

cmake_build /usr/src/googletest gtest -DBUILD_GMOCK=ON -DINSTALL_GTEST=ON

# Header-only libraries: the same headers the host build uses.
cp /usr/include/stb/stb_image.h /usr/include/stb/stb_vorbis.h /usr/include/stb/stb_truetype.h \
   /usr/include/stb/stb_image_write.h "$prefix/include/"
cp /usr/include/tiny_obj_loader.h "$prefix/include/"
echo "setup: Windows libraries built"
