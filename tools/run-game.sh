#!/usr/bin/env bash
# Starts the staged game from its own folder, where it finds its files and writes
# "Log.txt".
set -euo pipefail
cd "$1"
exec ./pinefall
