#!/usr/bin/env bash
# The browser tests: builds the page (tools/web-build/build.sh), installs the
# pinned DevTools client from npm (cache outside the build tree), serves the
# static site as built (compressed, cache rules) on 127.0.0.1 and runs
# tests/web/page_test.mjs and app_test.mjs in Debian's headless Chromium, then
# the whole play in WebKit and Firefox ESR (other_browsers_test.mjs), against
# the native program in build/ (which tools/test builds first).
set -euo pipefail
cd "$(dirname "$0")/../.."
cache=${POBBLEWICK_WEB_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/pobblewick-web}
native=build/host/desktop/pobblewick
[ -x "$native" ] || { echo "web-test: build the native program first ($native)" >&2; exit 1; }

bash tools/web-build/setup.sh >&2
bash tools/web-build/build.sh

runner=build-web/web-tests
mkdir -p "$runner/work"
cp tests/web/package.json tests/web/package-lock.json tests/web/*.mjs "$runner/"
if ! cmp -s tests/web/package-lock.json "$runner/node_modules/.package-lock.json.installed" 2>/dev/null; then
  echo "web-test: installing the DevTools client (npm ci)" >&2
  (cd "$runner" && npm ci --cache "$cache/npm" --no-audit --no-fund --ignore-scripts >&2)
  cp tests/web/package-lock.json "$runner/node_modules/.package-lock.json.installed"
fi

address_file=$(mktemp)
python3 tools/web-build/serve.py build-web/site --site >"$address_file" &
server=$!
trap 'kill "$server" 2>/dev/null; rm -f "$address_file"' EXIT
until grep -q '^http://' "$address_file"; do
  kill -0 "$server" 2>/dev/null || { echo "web-test: the server did not start" >&2; exit 1; }
  read -r -t 0.1 <> <(:) || true
done
address=$(grep -m1 '^http://' "$address_file")
echo "web-test: page at $address" >&2
results=$(mktemp)
trap 'kill "$server" 2>/dev/null; rm -f "$address_file" "$results"' EXIT
node --test-reporter=tap "$runner/page_test.mjs" "$address" "$PWD/$native" "$PWD/$runner/work" | tee "$results"
node --test-reporter=tap "$runner/app_test.mjs" "$address" "$PWD/$native" "$PWD/$runner/work" "$PWD" |
  tee -a "$results"
# WebKit and Firefox draw with Mesa's software GL in real windows on a virtual display.
echo "web-test: the built-in player's whole play in WebKit and Firefox ESR, under Xvfb" >&2
xvfb-run -a -s "-screen 0 1280x1024x24" \
  node --test-reporter=tap "$runner/other_browsers_test.mjs" "$address" "$PWD/$native" "$PWD/$runner/work" |
  tee -a "$results"
echo "web-test: pass $(grep -E '^# pass [0-9]+' "$results" | awk '{n += $3} END {print n}') in three browsers"
