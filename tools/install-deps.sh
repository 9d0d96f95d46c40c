#!/usr/bin/env bash
# Installs the Debian packages Pinefall needs, by role:
#   run     build and play the game (make run)
#   test    run its tests, benchmarks and demo (make test, make check, make bench)
#   assets  regenerate its pictures and sounds (make assets)
#   bench   the benchmarks' anchors (make bench)
#   windows cross-build and test the Windows game (make windows, make windows-test)
#   web     build the browser game and test it in headless Chromium (make web, make web-test)
#   deb     build and check the Debian package (make deb, make deb-test; with run)
# Usage: install-deps.sh [--check] [role...]; no role: run, test and assets. A role's
# packages are a list of their own below, one a line. Safe to run again: it only asks apt
# for what is missing. With --check it installs nothing: it names what is missing and
# fails. Only the windows and web roles write outside apt's own doing: a list of Debian
# source entries under /etc/apt/sources.list.d/, which they announce.
set -euo pipefail

check_only=false
if [ "${1:-}" = --check ]; then
  check_only=true
  shift
fi

run_packages=(
  cmake
  fonts-liberation2  # the HUD's face, shipped with the game
  g++
  libdecor-0-plugin-1-cairo  # window decorations (a title bar) under Wayland
  libjpeg-dev
  libpng-dev
  libsdl2-dev
  libsdl2-image-dev
  libsdl2-ttf-dev
  make
  pkg-config
  x11-utils  # the launcher asks the display whether it answers
  zlib1g-dev
)

test_packages=(
  appstream  # the AppStream metadata's check (packaging_metadata)
  clang
  clang-format
  desktop-file-utils  # the menu entry's check (packaging_metadata)
  imagemagick  # tools/bench/still_screens.py tells the screens apart with it
  libbenchmark-dev
  libclang-rt-14-dev
  libgmock-dev
  libgtest-dev
  man-db  # the man page's check (packaging_metadata)
  openbox  # a window manager for the end-to-end window tests
  pocketsphinx  # the listener of the voice checks and of make soundcheck
  pocketsphinx-en-us
  python3-cairo
  python3-numpy
  python3-pil
  python3-scipy  # the loudness meter of the sound checks
  sox
  weston  # a Wayland compositor without a graphics device for the end-to-end test
  xdotool
  xvfb
)

assets_packages=(
  festival
  festvox-us-slt-hts
  pocketsphinx  # the generator checks each spoken line with it
  pocketsphinx-en-us
  python3-cairo
  python3-numpy
  python3-pil
  python3-scipy
  sox
)

# `make bench` measures the game beside a small packaged SDL arcade game.
bench_packages=(
  kobodeluxe
)

# The cross-build for Windows (`make windows`, `make windows-test`): MinGW-w64, Wine to
# test under, the libraries' Debian sources (`apt-get source`, through the source entries
# below), GoogleTest's sources, the icon's converter and a virtual screen for the smoke run.
windows_packages=(
  cmake
  dpkg-dev
  fonts-liberation2  # the HUD's face, shipped with the game
  g++-mingw-w64-x86-64-posix
  googletest
  make
  ninja-build
  python3-numpy
  python3-pil
  wine
  wine64
  xdotool
  xvfb
)

# The browser game (`make web`, `make web-test`): Debian's Emscripten, the libraries'
# Debian sources (as for Windows), the HUD's font, Chromium to test in, and Node with
# npm for the test's one npm package (tools/web/package.json). A Node that came with
# its own npm keeps it: Debian's npm package would clash with it.
web_packages=(
  chromium
  cmake
  dpkg-dev
  emscripten
  fonts-liberation2  # the HUD's face, shipped with the game
  make
  ninja-build
  nodejs
  python3-numpy
  python3-pil
)
if [[ " $* " == *" web "* ]] && ! command -v npm >/dev/null; then web_packages+=(npm); fi

# The Debian package (`make deb`, `make deb-test`, beside the run role's build packages):
# debhelper's build, the distribution's own checks of the package, its menu entry and
# its AppStream metadata, and a virtual screen and keys for the installed game.
deb_packages=(
  appstream
  debhelper
  desktop-file-utils
  dpkg-dev
  fakeroot
  lintian
  python3-numpy
  python3-pil
  xdotool
  xvfb
)

roles=("$@")
[ ${#roles[@]} -gt 0 ] || roles=(run test assets)

# `apt-get source` needs source entries: the machine's own Debian ones, type changed.
src_list=/etc/apt/sources.list.d/pinefall-src.sources
need_src=false
if [[ " ${roles[*]} " == *" windows "* || " ${roles[*]} " == *" web "* ]] && [ ! -e "$src_list" ]; then
  need_src=true
fi

missing=()
for role in "${roles[@]}"; do
  if ! declare -p "${role}_packages" >/dev/null 2>&1; then
    echo "install-deps.sh: no role '$role'" >&2
    exit 2
  fi
  declare -n packages="${role}_packages"
  for p in "${packages[@]}"; do
    [[ " ${missing[*]} " == *" $p "* ]] && continue
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
  done
  unset -n packages
done
[ ${#missing[@]} -eq 0 ] && ! $need_src && exit 0
if $check_only; then
  what=${missing[*]:-}
  $need_src && what="$what${what:+, }Debian source entries"
  echo "Missing for ${roles[*]}: $what. Run: make deps ROLES=\"${roles[*]}\"" >&2
  exit 1
fi

sudo=""
[ "$(id -u)" -eq 0 ] || sudo="sudo"
[ ${#missing[@]} -eq 0 ] || echo "Installing: ${missing[*]}"
export DEBIAN_FRONTEND=noninteractive
if $need_src; then
  # The machine's own Debian entries, with their type changed to source.
  echo "Writing $src_list: Debian's source entries, for apt-get source"
  sed 's/^Types: deb$/Types: deb-src/' /etc/apt/sources.list.d/debian.sources |
    $sudo tee "$src_list" >/dev/null
fi

# Another package manager at work (a desktop's automatic update) holds apt's and dpkg's
# locks: wait for it, up to ten minutes, and say so once, rather than fail at once. The
# locks are fcntl locks, which flock(1) cannot see; Python's lockf takes the same kind.
# apt itself is told the same wait, for a lock taken between this check and its own.
lock_wait_seconds=600
apt_locks=(/var/lib/dpkg/lock-frontend /var/lib/dpkg/lock /var/lib/apt/lists/lock
  /var/cache/apt/archives/lock)
locks_busy() {
  command -v python3 >/dev/null || return 1
  $sudo python3 - "${apt_locks[@]}" <<'PY'
import fcntl, os, sys
for path in sys.argv[1:]:
    if not os.path.exists(path):
        continue
    fd = os.open(path, os.O_RDWR)
    try:
        fcntl.lockf(fd, fcntl.LOCK_EX | fcntl.LOCK_NB)
    except OSError:
        sys.exit(0)
    finally:
        os.close(fd)
sys.exit(1)
PY
}
wait_for_package_manager() {
  local waited=0
  locks_busy || return 0
  echo "The package manager is busy (another install or update); waiting up to $((lock_wait_seconds / 60)) minutes for it"
  while locks_busy; do
    if [ $waited -ge $lock_wait_seconds ]; then
      echo "install-deps.sh: the package manager stayed busy for $((lock_wait_seconds / 60)) minutes" >&2
      exit 1
    fi
    sleep 5
    waited=$((waited + 5))
  done
}
apt_wait=(-o "DPkg::Lock::Timeout=$lock_wait_seconds")

wait_for_package_manager
$sudo apt-get "${apt_wait[@]}" update -qq
[ ${#missing[@]} -eq 0 ] || $sudo apt-get "${apt_wait[@]}" install -y -qq --no-install-recommends "${missing[@]}"
