#!/usr/bin/env bash
# Builds the libraries the Windows game needs from Debian's own source packages, with
# the MinGW-w64 toolchain: SDL2 and SDL2_ttf as DLLs (FreeType inside SDL2_ttf's),
# and zlib, libpng and libjpeg-turbo static, linked into the game: the pictures go
# through the same decoders, with the same limits, as on Linux. With --tests, also
# GoogleTest from Debian's googletest sources.
#
#   build-libs.sh LIBS_DIR [--tests]
#
# Sources go to LIBS_DIR/src, build trees to LIBS_DIR/build, the installed libraries
# to LIBS_DIR/prefix. Each library is built once: a stamp in the prefix records it,
# so a later run only checks. Nothing third-party is kept in the repository.
set -euo pipefail

libs_dir=$(realpath -m "$1")
with_tests=false
[ "${2:-}" = --tests ] && with_tests=true

repo=$(cd "$(dirname "$0")/../.." && pwd)
toolchain=$repo/cmake/mingw-w64-x86_64.cmake
prefix=$libs_dir/prefix
jobs=${JOBS:-2}
generator=("Unix Makefiles")
command -v ninja >/dev/null && generator=(Ninja)

mkdir -p "$libs_dir/src" "$libs_dir/build" "$prefix"
# Only our own Windows libraries may answer pkg-config, never the machine's.
export PKG_CONFIG_LIBDIR=$prefix/lib/pkgconfig
export PKG_CONFIG_PATH=

# shellcheck source=../deps/debian-source.sh
. "$repo/tools/deps/debian-source.sh"

# Configures, builds and installs (stripped) the CMake project in $2 as $1, once.
build() {
  local name=$1 source=$2
  shift 2
  # Debian's account of the library's licences travels with the game.
  if [ -e "$source/debian/copyright" ]; then
    mkdir -p "$prefix/share/licenses"
    cp "$source/debian/copyright" "$prefix/share/licenses/$name.txt"
  fi
  [ -e "$prefix/.built-$name" ] && return 0
  echo "Building $name for Windows"
  local tree=$libs_dir/build/$name
  local started=$SECONDS
  cmake -S "$source" -B "$tree" -G "${generator[@]}" \
    -DCMAKE_TOOLCHAIN_FILE="$toolchain" -DPINEFALL_WINDOWS_LIBS="$prefix" \
    -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX="$prefix" \
    -DCMAKE_SHARED_LINKER_FLAGS=-static-libgcc "$@" >"$tree.configure.log" 2>&1 || {
    tail -n 40 "$tree.configure.log" >&2
    exit 1
  }
  cmake --build "$tree" -j "$jobs" >"$tree.build.log" 2>&1 || {
    tail -n 40 "$tree.build.log" >&2
    exit 1
  }
  cmake --install "$tree" --strip >"$tree.install.log" 2>&1
  echo "  $name: $((SECONDS - started)) s"
  touch "$prefix/.built-$name"
}

# Only what the game uses: video, render, audio (with the disk and dummy drivers the
# tests use), events, keyboard and game controllers, timers, threads, files.
build SDL2 "$(fetch "$libs_dir/src" libsdl2)" \
  -DSDL_SHARED=ON -DSDL_STATIC=OFF -DSDL_TEST=OFF -DSDL2_DISABLE_UNINSTALL=ON \
  -DSDL_HIDAPI=OFF -DSDL_POWER=OFF -DSDL_SENSOR=OFF -DSDL_LOCALE=OFF -DSDL_MISC=OFF \
  -DSDL_OPENGLES=OFF -DSDL_VULKAN=OFF -DSDL_OFFSCREEN=OFF

build freetype "$(fetch "$libs_dir/src" freetype)" \
  -DBUILD_SHARED_LIBS=OFF -DFT_DISABLE_ZLIB=ON -DFT_DISABLE_PNG=ON -DFT_DISABLE_BZIP2=ON \
  -DFT_DISABLE_BROTLI=ON -DFT_DISABLE_HARFBUZZ=ON

build SDL2_ttf "$(fetch "$libs_dir/src" libsdl2-ttf)" \
  -DBUILD_SHARED_LIBS=ON -DSDL2TTF_VENDORED=OFF -DSDL2TTF_HARFBUZZ=OFF -DSDL2TTF_SAMPLES=OFF

# The picture decoders, static. zlib by its own configure script: its CMake project
# always adds a DLL, which libpng would then link instead.
zlib_source=$(fetch "$libs_dir/src" zlib)
mkdir -p "$prefix/share/licenses"
cp "$zlib_source/debian/copyright" "$prefix/share/licenses/zlib.txt"
if [ ! -e "$prefix/.built-zlib" ]; then
  echo "Building zlib for Windows"
  started=$SECONDS
  (cd "$zlib_source" && CC=x86_64-w64-mingw32-gcc-posix AR=x86_64-w64-mingw32-ar \
    RANLIB=x86_64-w64-mingw32-ranlib CHOST=x86_64-w64-mingw32 CFLAGS=-O2 \
    ./configure --static --prefix="$prefix" && make -j "$jobs" libz.a && make install) \
    >"$libs_dir/build/zlib.log" 2>&1 || {
    tail -n 40 "$libs_dir/build/zlib.log" >&2
    exit 1
  }
  echo "  zlib: $((SECONDS - started)) s"
  touch "$prefix/.built-zlib"
fi

build libpng "$(fetch "$libs_dir/src" libpng1.6)" \
  -DPNG_SHARED=OFF -DPNG_STATIC=ON -DPNG_TESTS=OFF -DPNG_EXECUTABLES=OFF \
  -DPNG_HARDWARE_OPTIMIZATIONS=OFF -DZLIB_ROOT="$prefix"

# No SIMD: it needs NASM on the building machine, and the game decodes a few pictures
# once at start-up. No arithmetic decoding: such files are refused before decoding
# (its encoder stays, for the tests' crafted pictures).
build libjpeg-turbo "$(fetch "$libs_dir/src" libjpeg-turbo)" \
  -DENABLE_SHARED=OFF -DENABLE_STATIC=ON -DWITH_SIMD=OFF -DWITH_TURBOJPEG=OFF \
  -DWITH_JAVA=OFF -DWITH_ARITH_DEC=OFF -DWITH_ARITH_ENC=ON

if $with_tests; then
  # Debian's libgtest-dev carries GoogleTest's sources; built static for the tests.
  build googletest /usr/src/googletest -DBUILD_SHARED_LIBS=OFF -Dgtest_disable_pthreads=OFF
fi
