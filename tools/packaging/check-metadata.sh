#!/usr/bin/env bash
# The menu entry, the AppStream metadata and the man page as the distribution's own
# tools judge them: desktop-file-validate, appstreamcli (strict and offline: nothing is
# fetched; its pedantic notes are shown, not failed on) and man's warnings.
# `make deb-test` runs it on the package's files, the packaging_metadata test on the
# configured ones in the build folder.
#
#   check-metadata.sh DESKTOP_FILE METAINFO_FILE MAN_PAGE
set -euo pipefail
if [ $# -ne 3 ]; then
  echo "usage: check-metadata.sh DESKTOP_FILE METAINFO_FILE MAN_PAGE" >&2
  exit 2
fi
desktop=$1 metainfo=$2 manpage=$3

desktop-file-validate "$desktop"
echo "desktop-file-validate: $(basename "$desktop") is valid"
appstreamcli validate --strict --no-net --pedantic "$metainfo"
warnings=$(LC_ALL=C.UTF-8 MANWIDTH=80 man --warnings -E UTF-8 -l -Tutf8 "$manpage" 2>&1 >/dev/null)
if [ -n "$warnings" ]; then
  echo "$(basename "$manpage"): $warnings" >&2
  exit 1
fi
echo "man --warnings: $(basename "$manpage") has none"
