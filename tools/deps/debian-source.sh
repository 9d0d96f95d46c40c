# Sourced by the library builds (tools/windows/build-libs.sh, tools/web/build-libs.sh):
# fetching Debian's own source packages, so no third-party source is kept here.
#
# fetch SRC_DIR PACKAGE: unpacks Debian's source package PACKAGE (with Debian's patches)
# into SRC_DIR/PACKAGE once; prints the unpacked folder.
fetch() {
  local dir=$1/$2 package=$2
  if [ ! -e "$dir/.unpacked" ]; then
    rm -rf "$dir" && mkdir -p "$dir"
    # The newest version first, then the older ones a mirror may still serve (a
    # security update's sources are not always beside its packages).
    local version fetched=false
    for version in $(source_versions "$package"); do
      if (cd "$dir" && apt-get source -qq "$package=$version" >/dev/null 2>>"$dir/apt-get.log"); then
        fetched=true
        break
      fi
      find "$dir" -mindepth 1 -maxdepth 1 ! -name apt-get.log -exec rm -rf {} +
    done
    $fetched || {
      cat "$dir/apt-get.log" >&2
      echo "apt-get source $package failed: run tools/install-deps.sh with the platform's role" >&2
      exit 1
    }
    touch "$dir/.unpacked"
  fi
  find "$dir" -mindepth 1 -maxdepth 1 -type d | head -n 1
}

# source_versions PACKAGE: the versions of the source package apt knows, newest first.
source_versions() {
  apt-cache showsrc --only-source "$1" 2>/dev/null | sed -n 's/^Version: //p' | sort -rVu
}
