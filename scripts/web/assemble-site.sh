#!/usr/bin/env bash
# Lays out the site: the page and its files from web/, and the game's
# cupfall.js, .wasm and .data from the browser build; the service worker's
# cache is named after this build, so a new build replaces the offline copy.
#   scripts/web/assemble-site.sh BUILT_APP_DIR SITE_DIR
set -euo pipefail
APP=${1:?}; SITE=${2:?}
ROOT=$(cd "$(dirname "$0")/../.." && pwd)
mkdir -p "$SITE"
for f in cupfall.js cupfall.wasm cupfall.data; do
  [ -f "$APP/$f" ] || { echo "[error] $APP/$f missing: the browser build did not finish" >&2; exit 1; }
  cp "$APP/$f" "$SITE/$f"
done
cp "$ROOT/web/index.html" "$ROOT/web/manifest.webmanifest" "$ROOT/web/icon.svg" "$SITE/"
build=$(cat "$SITE/cupfall.js" "$SITE/cupfall.wasm" "$SITE/cupfall.data" | sha256sum | cut -c1-12)
sed "s/@BUILD@/$build/" "$ROOT/web/sw.js" > "$SITE/sw.js"
echo "Browser build ready in $SITE ($(du -sh "$SITE" | cut -f1); build $build)"
