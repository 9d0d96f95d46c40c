#!/usr/bin/env bash
# Builds the libraries the browser game needs from Debian's own source packages with
# Debian's Emscripten, static: SDL2, FreeType and SDL2_ttf, and zlib, libpng and
# libjpeg-turbo for the pictures (the same decoders as the Linux game).
#
#   build-libs.sh     prints the folder the libraries are installed in, building them first
#                     if this machine has not built them yet
#
# They are built once per machine, outside any clone, in
# ${XDG_CACHE_HOME:-$HOME/.cache}/pinefall/deps/web-KEY/, KEY naming the libraries' source
# versions, Emscripten's version and this script: a change to any of them builds afresh.
# Progress goes to stderr; the prefix alone to stdout.
set -euo pipefail

repo=$(cd "$(dirname "$0")/../.." && pwd)
# shellcheck source=../deps/debian-source.sh
. "$repo/tools/deps/debian-source.sh"
jobs=${JOBS:-2}
# Emscripten's own JavaScript tools look for their node modules in Debian's node folder.
export NODE_PATH=/usr/share/nodejs

packages=(zlib libpng1.6 libjpeg-turbo freetype libsdl2 libsdl2-ttf)
versions=$(for p in "${packages[@]}"; do echo "$p" $(source_versions "$p"); done)
emcc_version=$(emcc -dumpversion)
key=$( (echo "$versions" "$emcc_version"; cat "$0" "$repo/tools/deps/debian-source.sh") |
  sha256sum | cut -c1-12)
libs_dir=${XDG_CACHE_HOME:-$HOME/.cache}/pinefall/deps/web-$key
prefix=$libs_dir/prefix
mkdir -p "$libs_dir/src" "$libs_dir/build" "$prefix"
# Two builds on one machine take turns: the second finds the libraries made.
exec 9>"$libs_dir.lock"
flock 9
if [ -e "$prefix/.complete" ]; then
  echo "$prefix"
  exit 0
fi

# Only our own browser libraries may answer pkg-config, never the machine's.
export PKG_CONFIG_LIBDIR=$prefix/lib/pkgconfig
export PKG_CONFIG_PATH=
echo "$versions" >"$libs_dir/versions.txt"
exec 3>&1 1>&2
all_started=$SECONDS
echo "Building the browser libraries in $libs_dir"

# Debian's account of a library's licences travels with the game.
licence() {
  mkdir -p "$prefix/share/licenses"
  [ ! -e "$2/debian/copyright" ] || cp "$2/debian/copyright" "$prefix/share/licenses/$1.txt"
}

# Configures, builds and installs the CMake project in $2 as $1, once. A configure
# check only compiles, never links: an Emscripten link takes seconds, and SDL2 alone
# makes some two hundred checks, each a header or a declaration whose functions the
# C library has.
build() {
  local name=$1 source=$2
  shift 2
  licence "$name" "$source"
  [ -e "$prefix/.built-$name" ] && return 0
  echo "Building $name for the browser"
  local tree=$libs_dir/build/$name started=$SECONDS
  emcmake cmake -S "$source" -B "$tree" -G Ninja -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_INSTALL_PREFIX="$prefix" -DCMAKE_PREFIX_PATH="$prefix" \
    -DCMAKE_FIND_ROOT_PATH="$prefix" -DCMAKE_TRY_COMPILE_TARGET_TYPE=STATIC_LIBRARY \
    -DBUILD_SHARED_LIBS=OFF "$@" >"$tree.configure.log" 2>&1 || {
    tail -n 40 "$tree.configure.log"
    exit 1
  }
  echo "  configured in $((SECONDS - started)) s"
  cmake --build "$tree" -j "$jobs" >"$tree.build.log" 2>&1 || {
    tail -n 40 "$tree.build.log"
    exit 1
  }
  cmake --install "$tree" >"$tree.install.log" 2>&1
  echo "  $name: $((SECONDS - started)) s"
  touch "$prefix/.built-$name"
}

# zlib first, by its own configure script (its CMake project always adds a shared
# library): libpng and FreeType both read through it, so the game links one zlib.
zlib_library() {
  local source started
  source=$(fetch "$libs_dir/src" zlib)
  licence zlib "$source"
  [ -e "$prefix/.built-zlib" ] && return 0
  echo "Building zlib for the browser"
  started=$SECONDS
  (cd "$source" && CFLAGS=-O2 emconfigure ./configure --static --prefix="$prefix" &&
    emmake make -j "$jobs" libz.a && emmake make install) >"$libs_dir/build/zlib.log" 2>&1 || {
    tail -n 40 "$libs_dir/build/zlib.log"
    exit 1
  }
  echo "  zlib: $((SECONDS - started)) s"
  touch "$prefix/.built-zlib"
}

# The pictures' libraries and SDL's are two chains that need nothing of each other but
# zlib: they are built side by side, as each configure step keeps one core busy at most.
picture_libraries() {
  build libpng "$(fetch "$libs_dir/src" libpng1.6)" \
    -DPNG_SHARED=OFF -DPNG_STATIC=ON -DPNG_TESTS=OFF -DPNG_EXECUTABLES=OFF \
    -DPNG_HARDWARE_OPTIMIZATIONS=OFF -DZLIB_ROOT="$prefix"

  # Its two type sizes are given: a check that only compiles cannot measure them.
  build libjpeg-turbo "$(fetch "$libs_dir/src" libjpeg-turbo)" \
    -DHAVE_SIZE_T=TRUE -DSIZE_T=4 -DHAVE_UNSIGNED_LONG=TRUE -DUNSIGNED_LONG=4 \
    -DENABLE_SHARED=OFF -DENABLE_STATIC=ON -DWITH_SIMD=OFF -DWITH_TURBOJPEG=OFF \
    -DWITH_JAVA=OFF -DWITH_ARITH_ENC=OFF -DWITH_ARITH_DEC=OFF
}

# SDL2's checks of the C library, some two hundred headers and functions, answered
# from Emscripten's own headers with one preprocessor run: CMake would run the compiler
# once a check, seconds each. A function counts as there when the headers its check
# includes declare it, which is what the check itself finds out.
sdl_libc_answers() {
  local sysroot=/usr/share/emscripten/cache/sysroot scratch
  scratch=$(mktemp -d)
  declared() { # NAME HEADER...: 1 when the headers declare NAME, else empty
    local name=$1 header
    shift
    local out="$scratch/$(echo "$*" | tr ' /' '__').i"
    if [ ! -e "$out" ]; then
      for header in "$@"; do echo "#include <$header>"; done >"$scratch/check.c"
      clang-14 -target wasm32-unknown-emscripten --sysroot="$sysroot" \
        -Xclang -iwithsysroot/include/compat -E "$scratch/check.c" -o "$out" 2>/dev/null ||
        : >"$out"
    fi
    grep -qE "(^|[^A-Za-z0-9_])$name *\(" "$out" && echo 1
  }
  local stdc=(stddef.h stdarg.h stdlib.h string.h stdio.h wchar.h float.h) header name
  for header in ctype.h float.h iconv.h inttypes.h limits.h malloc.h math.h memory.h \
    signal.h stdarg.h stddef.h stdint.h stdio.h stdlib.h string.h strings.h sys/types.h \
    wchar.h linux/input.h alloca.h; do
    name=$(echo "HAVE_$header" | tr 'a-z./' 'A-Z__')
    echo "-D$name=$([ -e "$sysroot/include/$header" ] && echo 1)"
  done
  for name in strtod malloc calloc realloc free getenv setenv putenv unsetenv bsearch qsort \
    abs bcopy memset memcpy memmove memcmp strlen strlcpy strlcat _strrev _strupr _strlwr \
    index rindex strchr strrchr strstr strtok_r itoa _ltoa _uitoa _ultoa strtol strtoul \
    _i64toa _ui64toa strtoll strtoull atoi atof strcmp strncmp _stricmp strcasecmp \
    _strnicmp strncasecmp strcasestr wcscmp _wcsdup wcsdup wcslcat wcslcpy wcslen wcsncmp \
    wcsstr wcscasecmp _wcsicmp wcsncasecmp _wcsnicmp sscanf vsscanf vsnprintf fopen64 \
    fseeko fseeko64 _Exit; do
    echo "-DHAVE_$(echo "$name" | tr a-z A-Z)=$(declared "$name" "${stdc[@]}")"
  done
  for name in atan atan2 atanf atan2f ceil ceilf copysign copysignf cos cosf exp expf fabs \
    fabsf floor floorf fmod fmodf log logf log10 log10f lround lroundf pow powf round \
    roundf scalbn scalbnf sin sinf sqrt sqrtf tan tanf acos acosf asin asinf trunc truncf; do
    echo "-DHAVE_$(echo "$name" | tr a-z A-Z)=$(declared "$name" math.h)"
  done
  echo "-DHAVE_SIGACTION=$(declared sigaction signal.h)"
  echo "-DHAVE_SETJMP=$(declared setjmp setjmp.h)"
  echo "-DHAVE_NANOSLEEP=$(declared nanosleep time.h)"
  echo "-DHAVE_SYSCONF=$(declared sysconf unistd.h)"
  echo "-DHAVE_SYSCTLBYNAME="
  echo "-DHAVE_ELF_AUX_INFO="
  echo "-DHAVE_GETAUXVAL=$(declared getauxval sys/auxv.h)"
  echo "-DHAVE_POLL=$(declared poll poll.h)"
  echo "-DHAVE_ALLOCA1=1"
  echo "-DHAVE_ALLOCA2=$(declared alloca stdlib.h)"
  echo "-DHAVE_ALLOCA3=$(declared alloca malloc.h)"
  printf '%s\n' -DSTDC_HEADERS=1 -DHAVE_M_PI=1 -DHAVE_MPROTECT=1 -DHAVE_LIBM=1 \
    -DHAVE_SA_SIGACTION=1 -DLIBC_IS_GLIBC=
  rm -rf "$scratch"
}

sdl_libraries() {
  # FreeType reads through our zlib: its own copy would be a second zlib in the game.
  build freetype "$(fetch "$libs_dir/src" freetype)" \
    -DFT_REQUIRE_ZLIB=ON -DZLIB_ROOT="$prefix" -DFT_DISABLE_PNG=ON -DFT_DISABLE_BZIP2=ON \
    -DFT_DISABLE_BROTLI=ON -DFT_DISABLE_HARFBUZZ=ON

  # Only what the game uses: video (WebGL through the GLES2 renderer), audio, events,
  # keyboard and game controllers, timers, files. No threads: they would need
  # SharedArrayBuffer and special headers from every server the game is put on.
  local answers
  mapfile -t answers < <(sdl_libc_answers)
  build SDL2 "$(fetch "$libs_dir/src" libsdl2)" "${answers[@]}" -DSDL_SYSTEM_ICONV=OFF \
    -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF -DSDL2_DISABLE_UNINSTALL=ON \
    -DSDL_PTHREADS=OFF -DSDL_THREADS=OFF -DSDL_HIDAPI=OFF -DSDL_POWER=OFF -DSDL_SENSOR=OFF \
    -DSDL_LOCALE=OFF -DSDL_MISC=OFF -DSDL_HAPTIC=OFF -DSDL_LOADSO=OFF \
    -DSDL_CPUINFO=OFF -DSDL_VULKAN=OFF -DSDL_OPENGL=OFF -DSDL_OPENGLES=ON \
    -DSDL_RENDER=ON -DSDL_CLOCK_GETTIME=ON

  build SDL2_ttf "$(fetch "$libs_dir/src" libsdl2-ttf)" \
    -DSDL2TTF_VENDORED=OFF -DSDL2TTF_HARFBUZZ=OFF -DSDL2TTF_SAMPLES=OFF \
    -DSDL2TTF_INSTALL=ON
}

zlib_library
picture_libraries &
pictures=$!
sdl_libraries
wait "$pictures" || exit 1

echo "The browser libraries took $((SECONDS - all_started)) s"
touch "$prefix/.complete"
echo "$prefix" >&3
