#!/usr/bin/env bash
# make web-test: the browser game in $1 (build/web) served from 127.0.0.1 and played in
# Debian's Chromium, headless, by tools/web/test.mjs. The one npm package it needs is
# installed from the lock file once (npm ci); nothing is fetched while it runs.
set -euo pipefail

web=$(realpath "$1")
here=$(cd "$(dirname "$0")" && pwd)
stamp=$here/node_modules/.lock-installed
if ! cmp -s "$here/package-lock.json" "$stamp"; then
  (cd "$here" && npm ci --ignore-scripts --no-audit --no-fund --loglevel=error)
  cp "$here/package-lock.json" "$stamp"
fi
exec node "$here/test.mjs" "$web"
