#!/usr/bin/env bash
# Checks (or with --fix, rewrites) the tree's C++ files against the repository's
# .clang-format. Usage: check-format.sh [clang-format] [--fix], from anywhere.
# The files are git's when this is a checkout, else every .cpp and .h outside build
# folders.
set -euo pipefail
cd "$(dirname "$0")/.."
tool=clang-format
fix=0
for arg in "$@"; do
  case "$arg" in
    --fix) fix=1 ;;
    *) tool="$arg" ;;
  esac
done

if git rev-parse --is-inside-work-tree >/dev/null 2>&1; then
  mapfile -t files < <(git ls-files --cached --others --exclude-standard -- '*.cpp' '*.h')
else
  mapfile -t files < <(find . \( -path './build*' -o -path ./out -o -path './.*' \) -prune -o \
    -type f \( -name '*.cpp' -o -name '*.h' \) -print | sort)
fi
[ ${#files[@]} -gt 0 ] || { echo "no C++ files found"; exit 1; }

if [ "$fix" = 1 ]; then
  exec "$tool" -i "${files[@]}"
fi
echo "checking ${#files[@]} files with $("$tool" --version)"
exec "$tool" --dry-run --Werror "${files[@]}"
