#!/usr/bin/env bash
# The rules (game/) reach the platform through media/media.h alone. The compiler lists
# every header each file of game/ really opens, however its #include is spelt; any
# other header of media/, any header of SDL, and any of the tree outside game/ fails.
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

status=0
while IFS= read -r file; do
  if ! headers=$(list_headers "$file"); then
    echo "$file: does not preprocess" >&2
    status=1
    continue
  fi
  [ -n "$headers" ] || { echo "$file: does not preprocess" >&2; status=1; continue; }
  while IFS= read -r header; do
    [ "$header" = "$file" ] && continue
    case $header in
      "$src"/game/*) continue ;;
      "$src"/media/media.h) continue ;;
    esac
    grep -qxF "$header" "$allowed" && continue
    if [[ $header == "$src"/* || $header == *[Ss][Dd][Ll]* ]]; then
      echo "${file#"$src"/} opens ${header#"$src"/}: game/ may include only media/media.h" >&2
      status=1
    fi
  done <<<"$headers"
done < <(find "$src/game" -name '*.cpp' -o -name '*.h' | sort)
exit $status
