#!/usr/bin/env bash
# Runs a Windows program under Wine in the project's own Wine prefix, with the
# Windows libraries' DLLs on its path. CTest's emulator for the Windows tests.
#
#   wine-run.sh WINEPREFIX DLL_FOLDER PROGRAM [ARGS...]
set -euo pipefail
export WINEPREFIX=$(realpath -m "$1")
dlls=$2
shift 2
export WINEDEBUG=${WINEDEBUG:--all}
export WINEDLLOVERRIDES=${WINEDLLOVERRIDES:-mscoree,mshtml=}  # no Mono or Gecko prompts
export WINEPATH="Z:${dlls//\//\\}"
exec wine "$@"
