#!/usr/bin/env bash
# `make run`: the launcher, pointed at the staged game in the build folder.
set -euo pipefail
PINEFALL_GAME_DIR=$(cd "$1" && pwd) exec sh "$(dirname "$0")/packaging/pinefall-launcher.sh.in"
