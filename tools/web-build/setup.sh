#!/usr/bin/env bash
# The Debian packages the web build and its browser tests need on top of the
# desktop ones: Debian's emscripten, dpkg-dev (to unpack source packages), the
# bundled font, Chromium, brotli (the static site's precompressed files), and
# npm for the tests' DevTools client.
set -euo pipefail
cd "$(dirname "$0")/../.."
extra=(emscripten dpkg-dev fonts-comfortaa chromium brotli)
# A machine with Node.js from elsewhere has its own npm; otherwise Debian's.
command -v npm >/dev/null 2>&1 || extra+=(npm)
bash tools/setup-debian.sh "${extra[@]}"
