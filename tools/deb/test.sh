#!/usr/bin/env bash
# `make deb-test`: the Debian package that `make deb` built, checked by the distribution's
# own tools, then installed on this machine, played and purged:
#   1. its menu entry, AppStream metadata and man page (tools/packaging/check-metadata.sh:
#      desktop-file-validate, appstreamcli strict and offline, man's warnings), the
#      metadata's release against the package's version and its screenshots against
#      docs/screenshots/;
#   2. lintian, failing on any error or warning (info and pedantic tags are shown);
#   3. apt-get install of the .deb; every file `dpkg -L` lists is there;
#   4. the installed game, started as the menu entry starts it, in a virtual screen to the
#      title and quit with Escape, its log read in the player's state folder
#      (tests/e2e/installed_smoke.py);
#   5. apt-get purge: the package is gone from dpkg's database, no file it listed is left,
#      and nothing new stands under /usr that no other package owns.
# A pinefall package already installed (say, by a run that was stopped) is purged first.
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
installed() { dpkg-query -W -f='${Status}' pinefall 2>/dev/null | grep -q "ok installed"; }

debs=("$out"/pinefall_*.deb)
[ ${#debs[@]} -eq 1 ] && [ -f "${debs[0]}" ] || fail "expected one pinefall_*.deb in $out"
deb=${debs[0]}
version=$(dpkg-deb --field "$deb" Version)
work=$out/test
rm -rf "$work"
mkdir -p "$work"

step "Contents of $(basename "$deb")"
tree=$work/contents
dpkg-deb -x "$deb" "$tree"
dpkg-deb --field "$deb" Package Version Architecture Installed-Size Depends
# Its files (not its folders), as absolute paths.
dpkg-deb --fsys-tarfile "$deb" | tar -t | grep -v '/$' | sed 's|^\./|/|' >"$work/deb-files"
grep -v '^/usr/share/pinefall/' "$work/deb-files"
echo "and $(grep -c '^/usr/share/pinefall/' "$work/deb-files") files under /usr/share/pinefall/"
app_id=io.github.pinefall.Pinefall
for path in /usr/games/pinefall /usr/libexec/pinefall/pinefall \
  /usr/share/pinefall/newsprites/MainScreen.jpg /usr/share/applications/$app_id.desktop \
  /usr/share/metainfo/$app_id.metainfo.xml /usr/share/man/man6/pinefall.6.gz \
  /usr/share/doc/pinefall/copyright /usr/share/icons/hicolor/256x256/apps/pinefall.png; do
  grep -qx "$path" "$work/deb-files" || fail "the package lacks $path"
done
# The run-time libraries come from dpkg-shlibdeps: SDL's, by their Debian names.
dpkg-deb --field "$deb" Depends | grep -q 'libsdl2-2\.0-0 (>=' ||
  fail "the package does not depend on libsdl2-2.0-0"

step "Menu entry and AppStream metadata"
desktop=$tree/usr/share/applications/$app_id.desktop
metainfo=$tree/usr/share/metainfo/$app_id.metainfo.xml
bash "$repo/tools/packaging/check-metadata.sh" "$desktop" "$metainfo" \
  "$tree/usr/share/man/man6/pinefall.6.gz" || fail "the menu entry, metadata or man page (above)"
appstreamcli validate-tree --strict --no-net "$tree" >/dev/null ||
  fail "appstreamcli validate-tree: the metadata and the menu entry do not agree"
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
lintian --fail-on error,warning --display-info --pedantic --show-overrides "$deb" \
  >"$work/lintian.txt" 2>&1 || status=$?
grep -v '^running with root privileges is not recommended!$' "$work/lintian.txt" || true
[ $status -eq 0 ] || fail "lintian found errors or warnings (above), or did not run"
echo "lintian: no error, no warning"

step "apt-get install"
# Installed, or removed with its configuration kept: purged first.
state=$(dpkg-query -W -f='${db:Status-Status}' pinefall 2>/dev/null || true)
if [ -n "$state" ] && [ "$state" != not-installed ]; then
  echo "pinefall $(dpkg-query -W -f='${Version}' pinefall) is $state here already: purging it first"
  apt_get -qq purge pinefall >/dev/null
fi
dpkg -L pinefall >/dev/null 2>&1 && fail "dpkg -L pinefall answers before the install"
echo "dpkg -L pinefall before: $(dpkg -L pinefall 2>&1 | head -n 1)"
# What stands under /usr before, to tell afterwards what the package left.
snapshot() { $sudo find /usr -xdev 2>/dev/null | LC_ALL=C sort; }
snapshot >"$work/usr-before"
# Whatever stops this script from here on, the package does not stay installed.
trap 'if installed; then echo "deb-test: purging pinefall" >&2; apt_get purge pinefall >/dev/null; fi' EXIT
apt_get -qq install "$deb" 2>&1 | grep -v -e '^N: Download is performed unsandboxed' \
  -e '^(Reading database' -e '^debconf: delaying' || true
installed || fail "apt-get install left pinefall not installed"
dpkg -L pinefall | LC_ALL=C sort >"$work/dpkg-L-installed"
missing=$(comm -23 <(LC_ALL=C sort "$work/deb-files") "$work/dpkg-L-installed")
[ -z "$missing" ] || fail "files of the package that dpkg does not list: $missing"
while read -r path; do
  [ -e "$path" ] || fail "installed but missing: $path"
done <"$work/deb-files"
echo "pinefall $(dpkg-query -W -f='${Version}' pinefall) installed: $(wc -l <"$work/deb-files") files"

step "The installed game, to the title and out with Escape"
PYTHONDONTWRITEBYTECODE=1 /usr/bin/python3 "$repo/tests/e2e/installed_smoke.py" \
  --desktop-file /usr/share/applications/$app_id.desktop --data /usr/share/pinefall \
  --work "$work/smoke" || smoke_failed=1

step "apt-get purge"
apt_get -qq purge pinefall 2>&1 | grep -v -e '^(Reading database' || true
if dpkg -L pinefall >/dev/null 2>&1; then
  fail "dpkg -L pinefall still answers after the purge"
fi
echo "dpkg -L pinefall after: $(dpkg -L pinefall 2>&1 | head -n 1)"
ls /var/lib/dpkg/info/pinefall.* >/dev/null 2>&1 && fail "dpkg keeps files of pinefall in /var/lib/dpkg/info"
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
echo "nothing of pinefall is left: dpkg has forgotten it, and /usr holds no new file"
[ -z "${smoke_failed:-}" ] || fail "the installed game (above)"

printf '\ndeb-test: passed in %d s\n' $(($(date +%s) - started))
