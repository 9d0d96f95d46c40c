#!/usr/bin/env bash
# `make deb-test`: the Debian packages that `make deb` built (pinefall, the program, and
# pinefall-data, its data for every architecture), checked by the distribution's own
# tools, then installed on this machine, played and purged:
#   1. what each holds, their fields (Homepage, the data package's architecture, the
#      dependency of the one on the other) and the licence their copyright names; the
#      menu entry, AppStream metadata and man page (tools/packaging/check-metadata.sh:
#      desktop-file-validate, appstreamcli strict and offline, man's warnings), the
#      metadata's release against the packages' version and its screenshots against
#      docs/screenshots/;
#   2. lintian --pedantic on both, failing on any error or warning (info and pedantic
#      tags are shown);
#   3. apt-get install of both .debs; every file `dpkg -L` lists is there;
#   4. the installed game, started as the menu entry starts it, in a virtual screen to the
#      title and quit with Escape, its log read in the player's state folder, its home
#      folder holding only what the game wrote and no link (tests/e2e/installed_smoke.py);
#   5. apt-get purge of both: they are gone from dpkg's database, no file they listed is
#      left, nothing new stands under /usr that no other package owns, and the player's
#      home still holds no link.
# Pinefall packages already installed (say, by a run that was stopped) are purged first.
#
#   test.sh DEB_DIR
set -euo pipefail
repo=$(cd "$(dirname "$0")/../.." && pwd)
out=$(realpath -m "$1")
started=$(date +%s)

sudo=""
[ "$(id -u)" -eq 0 ] || sudo="sudo"
apt_get() {
  DEBIAN_FRONTEND=noninteractive $sudo apt-get -o DPkg::Lock::Timeout=900 -y -q "$@"
}
fail() {
  echo "deb-test: FAILED: $*" >&2
  exit 1
}
step() { printf '\n== %s\n' "$*"; }
packages=(pinefall pinefall-data)
installed() { dpkg-query -W -f='${Status}' "$1" 2>/dev/null | grep -q "ok installed"; }
any_installed() { installed pinefall || installed pinefall-data; }

program_debs=("$out"/pinefall_*.deb)
data_debs=("$out"/pinefall-data_*_all.deb)
[ ${#program_debs[@]} -eq 1 ] && [ -f "${program_debs[0]}" ] ||
  fail "expected one pinefall_*.deb in $out"
[ ${#data_debs[@]} -eq 1 ] && [ -f "${data_debs[0]}" ] ||
  fail "expected one pinefall-data_*_all.deb in $out"
deb=${program_debs[0]}
data_deb=${data_debs[0]}
version=$(dpkg-deb --field "$deb" Version)
work=$out/test
rm -rf "$work"
mkdir -p "$work"

step "Contents of $(basename "$deb") and $(basename "$data_deb")"
tree=$work/contents
homepage=$(sed -n 's|^set(PINEFALL_HOMEPAGE \(https://[^ )]*\))$|\1|p' "$repo/CMakeLists.txt")
for package_file in "$deb" "$data_deb"; do
  name=$(dpkg-deb --field "$package_file" Package)
  dpkg-deb -x "$package_file" "$tree"
  dpkg-deb --field "$package_file" Package Version Architecture Multi-Arch Installed-Size \
    Depends Homepage
  echo "  ($(($(stat -c %s "$package_file") / 1024)) KiB as a file)"
  # Its files (not its folders), as absolute paths.
  dpkg-deb --fsys-tarfile "$package_file" | tar -t | grep -v '/$' | sed 's|^\./|/|' \
    >"$work/$name-files"
  grep -v '^/usr/share/pinefall/' "$work/$name-files" | sed 's/^/  /'
  data_files=$(grep -c '^/usr/share/pinefall/' "$work/$name-files" || true)
  [ "$data_files" -eq 0 ] || echo "  and $data_files files under /usr/share/pinefall/"
  # Both name the home page CMakeLists.txt names, and one free licence (DEP-5).
  [ "$(dpkg-deb --field "$package_file" Homepage)" = "$homepage" ] ||
    fail "$name's Homepage is not $homepage"
  grep -qx 'License: Zlib' "$tree/usr/share/doc/$name/copyright" ||
    fail "$name's copyright does not name the zlib licence"
done
cat "$work/pinefall-files" "$work/pinefall-data-files" >"$work/deb-files"
app_id=io.github.pinefall.Pinefall
for path in /usr/games/pinefall /usr/libexec/pinefall/pinefall \
  /usr/share/applications/$app_id.desktop /usr/share/metainfo/$app_id.metainfo.xml \
  /usr/share/man/man6/pinefall.6.gz /usr/share/doc/pinefall/copyright \
  /usr/share/icons/hicolor/256x256/apps/pinefall.png \
  /usr/share/icons/hicolor/scalable/apps/pinefall.svg; do
  grep -qx "$path" "$work/pinefall-files" || fail "pinefall lacks $path"
done
for path in /usr/share/pinefall/newsprites/MainScreen.jpg /usr/share/pinefall/hit1.wav \
  /usr/share/pinefall/fonts/LiberationSans-Bold.ttf /usr/share/doc/pinefall-data/copyright; do
  grep -qx "$path" "$work/pinefall-data-files" || fail "pinefall-data lacks $path"
done
if grep -q '^/usr/share/pinefall/' "$work/pinefall-files"; then
  fail "the program's package holds data of /usr/share/pinefall"
fi
[ "$(dpkg-deb --field "$data_deb" Architecture)" = all ] ||
  fail "pinefall-data is not Architecture: all"
# The program needs its data of the same version; its run-time libraries come from
# dpkg-shlibdeps (SDL's, by their Debian names); the data's font link needs its font.
dpkg-deb --field "$deb" Depends | grep -qF "pinefall-data (= $version)" ||
  fail "pinefall does not depend on pinefall-data (= $version)"
dpkg-deb --field "$deb" Depends | grep -q 'libsdl2-2\.0-0 (>=' ||
  fail "pinefall does not depend on libsdl2-2.0-0"
dpkg-deb --field "$data_deb" Depends | grep -q 'fonts-liberation2' ||
  fail "pinefall-data does not depend on fonts-liberation2, whose font it links to"

step "Menu entry and AppStream metadata"
desktop=$tree/usr/share/applications/$app_id.desktop
metainfo=$tree/usr/share/metainfo/$app_id.metainfo.xml
bash "$repo/tools/packaging/check-metadata.sh" "$desktop" "$metainfo" \
  "$tree/usr/share/man/man6/pinefall.6.gz" || fail "the menu entry, metadata or man page (above)"
appstreamcli validate-tree --strict --no-net "$tree" >/dev/null ||
  fail "appstreamcli validate-tree: the metadata and the menu entry do not agree"
grep -q "<project_license>Zlib</project_license>" "$metainfo" ||
  fail "the metadata does not name the zlib licence (Zlib)"
grep -q "<release version=\"$version\" " "$metainfo" ||
  fail "the metadata's release is not the package's version $version"
grep -q "<launchable type=\"desktop-id\">$app_id.desktop</launchable>" "$metainfo" ||
  fail "the metadata does not name the menu entry $app_id.desktop"
shots=$(sed -n 's|.*<image[^>]*>.*/docs/screenshots/\([^<]*\)</image>.*|\1|p' "$metainfo")
[ -n "$shots" ] || fail "the metadata has no screenshots from docs/screenshots/"
for shot in $shots; do
  [ -f "$repo/docs/screenshots/$shot" ] || fail "the metadata's screenshot $shot is not in docs/screenshots/"
done
echo "release $version, launchable $app_id.desktop, screenshots:" $shots

step "lintian"
# Fails on any error or warning; the info and pedantic tags are listed for the reader
# (README, "Installing", says why each one kept is kept), and so would be any override.
status=0
lintian --fail-on error,warning --display-info --pedantic --show-overrides "$deb" "$data_deb" \
  >"$work/lintian.txt" 2>&1 || status=$?
grep -v '^running with root privileges is not recommended!$' "$work/lintian.txt" || true
[ $status -eq 0 ] || fail "lintian found errors or warnings (above), or did not run"
echo "lintian: no error, no warning"

step "apt-get install"
# Installed, or removed with its configuration kept: purged first.
for package in "${packages[@]}"; do
  state=$(dpkg-query -W -f='${db:Status-Status}' "$package" 2>/dev/null || true)
  if [ -n "$state" ] && [ "$state" != not-installed ]; then
    echo "$package $(dpkg-query -W -f='${Version}' "$package") is $state here already:" \
      "purging it first"
    apt_get -qq purge "$package" >/dev/null
  fi
  dpkg -L "$package" >/dev/null 2>&1 && fail "dpkg -L $package answers before the install"
  echo "dpkg -L $package before: $(dpkg -L "$package" 2>&1 | head -n 1)"
done
# What stands under /usr before, to tell afterwards what the package left.
snapshot() { $sudo find /usr -xdev 2>/dev/null | LC_ALL=C sort; }
snapshot >"$work/usr-before"
# Whatever stops this script from here on, the package does not stay installed.
trap 'if any_installed; then echo "deb-test: purging ${packages[*]}" >&2;
  apt_get purge "${packages[@]}" >/dev/null; fi' EXIT
apt_get -qq install "$deb" "$data_deb" 2>&1 |
  grep -v -e '^N: Download is performed unsandboxed' -e '^(Reading database' \
    -e '^debconf: delaying' || true
for package in "${packages[@]}"; do
  installed "$package" || fail "apt-get install left $package not installed"
done
dpkg -L "${packages[@]}" | LC_ALL=C sort -u >"$work/dpkg-L-installed"
missing=$(comm -23 <(LC_ALL=C sort "$work/deb-files") "$work/dpkg-L-installed")
[ -z "$missing" ] || fail "files of the package that dpkg does not list: $missing"
while read -r path; do
  [ -e "$path" ] || fail "installed but missing: $path"
done <"$work/deb-files"
echo "pinefall and pinefall-data $(dpkg-query -W -f='${Version}' pinefall) installed:" \
  "$(wc -l <"$work/deb-files") files"

step "The installed game, to the title and out with Escape"
PYTHONDONTWRITEBYTECODE=1 /usr/bin/python3 "$repo/tests/e2e/installed_smoke.py" \
  --desktop-file /usr/share/applications/$app_id.desktop --data /usr/share/pinefall \
  --work "$work/smoke" || smoke_failed=1

step "apt-get purge"
apt_get -qq purge "${packages[@]}" 2>&1 | grep -v -e '^(Reading database' || true
for package in "${packages[@]}"; do
  if dpkg -L "$package" >/dev/null 2>&1; then
    fail "dpkg -L $package still answers after the purge"
  fi
  echo "dpkg -L $package after: $(dpkg -L "$package" 2>&1 | head -n 1)"
  if ls /var/lib/dpkg/info/"$package".* /var/lib/dpkg/info/"$package":* >/dev/null 2>&1; then
    fail "dpkg keeps files of $package in /var/lib/dpkg/info"
  fi
done
left=()
while read -r path; do
  [ "$path" != "/." ] || continue  # dpkg's name for the root folder
  [ -e "$path" ] || [ -L "$path" ] || continue
  grep -qxF "$path" "$work/usr-before" || left+=("$path")
done <"$work/dpkg-L-installed"
[ ${#left[@]} -eq 0 ] || fail "the purge left: ${left[*]}"
snapshot >"$work/usr-after"
strays=()
while read -r path; do
  # Another package's file, installed meanwhile (apt runs for other work too), is not ours.
  if owner=$(dpkg -S "$path" 2>/dev/null); then
    echo "new under /usr, but ${owner%%:*}'s: $path"
  else
    strays+=("$path")
  fi
done < <(comm -13 "$work/usr-before" "$work/usr-after")
[ ${#strays[@]} -eq 0 ] || fail "left under /usr after the purge: ${strays[*]}"
# The menu's and the icon theme's caches, which the package's triggers rebuilt.
for cache in /usr/share/icons/hicolor/icon-theme.cache /usr/share/applications/mimeinfo.cache; do
  if [ -f "$cache" ] && grep -q -a -i pinefall "$cache"; then
    fail "$cache still names pinefall"
  fi
done
echo "nothing of pinefall is left: dpkg has forgotten both packages, and /usr holds no new file"
# The player's home: what the game wrote as it played, and no link, dangling or not.
home=$work/smoke/home
if [ -d "$home" ]; then
  links=$(find "$home" -type l)
  [ -z "$links" ] || fail "links left in the player's home after the purge: $links"
  echo "the player's home after the purge holds no link, and only:" \
    $(cd "$home" && find . -type f | sed 's|^\./||' | LC_ALL=C sort)
fi
[ -z "${smoke_failed:-}" ] || fail "the installed game (above)"

printf '\ndeb-test: passed in %d s\n' $(($(date +%s) - started))
