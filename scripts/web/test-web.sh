#!/usr/bin/env bash
# The browser build's test: the driver (puppeteer-core from npm, pinned by
# web/test/package-lock.json) runs Debian's Chromium headless against the
# site served on 127.0.0.1, and compares the built-in player with the
# desktop build's.
#   scripts/web/test-web.sh SITE_DIR DESKTOP_BUILD_DIR
set -euo pipefail
SITE=${1:?}; DESK=${2:?}
ROOT=$(cd "$(dirname "$0")/../.." && pwd)
T="$ROOT/web/test"
if [ ! -d "$T/node_modules/puppeteer-core" ] || [ "$T/package-lock.json" -nt "$T/node_modules/.package-lock.json" ]; then
  (cd "$T" && npm ci --no-audit --no-fund --ignore-scripts --loglevel=error >/dev/null)
fi
# The menu's picture (and, should the finger get stuck, the picture then) stays beside the site.
exec node "$T/drive.mjs" --site "$SITE" --desktop "$DESK/app/cupfall" --chromium "$(command -v chromium)" \
  --screenshot "$(dirname "$SITE")/test-web-menu.png" ${WEB_FIGURES:+--figures "$WEB_FIGURES"}
