#!/usr/bin/env bash
# Builds the libraries the Windows game needs from Debian's own source packages, with
# the MinGW-w64 toolchain: SDL2, FreeType, SDL2_image and SDL2_ttf as DLLs (FreeType
# inside SDL2_ttf's), and with --tests GoogleTest from Debian's googletest sources.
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

# Fetches and unpacks Debian's source package $1 (with Debian's patches) once;
# prints the folder.
fetch() {
  local package=$1 dir=$libs_dir/src/$1
  if [ ! -e "$dir/.unpacked" ]; then
    rm -rf "$dir" && mkdir -p "$dir"
    (cd "$dir" && apt-get source -qq "$package" >/dev/null 2>"$dir/apt-get.log") || {
      cat "$dir/apt-get.log" >&2
      echo "apt-get source $package failed: run tools/install-deps.sh windows" >&2
      exit 1
    }
    touch "$dir/.unpacked"
  fi
  find "$dir" -mindepth 1 -maxdepth 1 -type d | head -n 1
}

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
build SDL2 "$(fetch libsdl2)" \
  -DSDL_SHARED=ON -DSDL_STATIC=OFF -DSDL_TEST=OFF -DSDL2_DISABLE_UNINSTALL=ON \
  -DSDL_HIDAPI=OFF -DSDL_POWER=OFF -DSDL_SENSOR=OFF -DSDL_LOCALE=OFF -DSDL_MISC=OFF \
  -DSDL_OPENGLES=OFF -DSDL_VULKAN=OFF -DSDL_OFFSCREEN=OFF

build freetype "$(fetch freetype)" \
  -DBUILD_SHARED_LIBS=OFF -DFT_DISABLE_ZLIB=ON -DFT_DISABLE_PNG=ON -DFT_DISABLE_BZIP2=ON \
  -DFT_DISABLE_BROTLI=ON -DFT_DISABLE_HARFBUZZ=ON

# PNG and JPEG through the stb_image decoder in SDL2_image's own sources.
build SDL2_image "$(fetch libsdl2-image)" \
  -DBUILD_SHARED_LIBS=ON -DSDL2IMAGE_BACKEND_STB=ON -DSDL2IMAGE_BACKEND_WIC=OFF \
  -DSDL2IMAGE_AVIF=OFF -DSDL2IMAGE_WEBP=OFF -DSDL2IMAGE_TIF=OFF -DSDL2IMAGE_JXL=OFF \
  -DSDL2IMAGE_SAMPLES=OFF -DSDL2IMAGE_VENDORED=OFF -DSDL2IMAGE_DEPS_SHARED=OFF

# Its CMake package asks for libjpeg and libpng whenever JPEG and PNG are on, though
# with the stb_image backend only a static SDL2_image would need them: ask only then.
sed -i -E 's/^if\(SDL2IMAGE_(JPG|PNG) AND NOT SDL2IMAGE_VENDORED/if(SDL2IMAGE_\1 AND NOT SDL2IMAGE_BACKEND_STB AND NOT SDL2IMAGE_VENDORED/' \
  "$prefix/lib/cmake/SDL2_image/SDL2_imageConfig.cmake"

build SDL2_ttf "$(fetch libsdl2-ttf)" \
  -DBUILD_SHARED_LIBS=ON -DSDL2TTF_VENDORED=OFF -DSDL2TTF_HARFBUZZ=OFF -DSDL2TTF_SAMPLES=OFF

if $with_tests; then
  # Debian's libgtest-dev carries GoogleTest's sources; built static for the tests.
  build googletest /usr/src/googletest -DBUILD_SHARED_LIBS=OFF -Dgtest_disable_pthreads=OFF
fi
