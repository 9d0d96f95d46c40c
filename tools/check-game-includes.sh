#!/usr/bin/env bash
# The rules (game/) reach the platform through media/media.h alone. The compiler lists
# every header each file of game/ really opens, however its #include is spelt; any
# other header of media/, any header of SDL, and any of the tree outside game/ fails.
# Inside game/ the floors are kept: world/ opens only world/, render/ world/ and
# render/, flow/ all three (and game.h, the shell's door, anything of game/).
#
#   check-game-includes.sh COMPILER SOURCE_DIR
set -euo pipefail
cxx=$1
src=$(realpath "$2")

# What media.h itself opens is allowed: the game sees it through media.h anyway.
allowed=$(mktemp)
trap 'rm -f "$allowed"' EXIT
list_headers() {
  "$cxx" -std=c++17 -M -I"$src" -x c++ "$1" 2>/dev/null | sed 's/\\$//' | tr ' ' '\n' |
    grep -v -e '^$' -e ':$' | xargs -r realpath
}
list_headers "$src/media/media.h" | sort -u >"$allowed"

# A floor of game/, lowest first; a file may open headers of its floor and below.
floor() {
  case $1 in
    "$src"/game/world/*) echo 1 ;;
    "$src"/game/render/*) echo 2 ;;
    "$src"/game/flow/*) echo 3 ;;
    *) echo 4 ;;
  esac
}

status=0
while IFS= read -r file; do
  if ! headers=$(list_headers "$file"); then
    echo "$file: does not preprocess" >&2
    status=1
    continue
  fi
  [ -n "$headers" ] || { echo "$file: does not preprocess" >&2; status=1; continue; }
  file_floor=$(floor "$file")
  # What media.h opens is dropped in one pass: a file opens hundreds of system headers.
  while IFS= read -r header; do
    [ "$header" = "$file" ] && continue
    case $header in
      "$src"/game/*)
        if [ "$(floor "$header")" -gt "$file_floor" ]; then
          echo "${file#"$src"/} opens ${header#"$src"/}: world/ is read by render/, both by" \
            "flow/, never upwards" >&2
          status=1
        fi
        continue
        ;;
      "$src"/media/media.h) continue ;;
    esac
    if [[ $header == "$src"/* || $header == *[Ss][Dd][Ll]* ]]; then
      echo "${file#"$src"/} opens ${header#"$src"/}: game/ may include only media/media.h" >&2
      status=1
    fi
  done < <(grep -vxF -f "$allowed" <<<"$headers" || true)
done < <(find "$src/game" -name '*.cpp' -o -name '*.h' | sort)
exit $status
