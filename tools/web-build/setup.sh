#!/usr/bin/env bash
# The Debian packages the web build and its browser tests need on top of the
# desktop ones: Debian's emscripten, dpkg-dev (to unpack source packages), the
# bundled font, Chromium, brotli (the static site's precompressed files),
# WebKitGTK's WebDriver (with its MiniBrowser, its sandbox and the GStreamer
# plugins its sound plays through), Firefox ESR, Mesa's software GL (WebKit and
# Firefox draw WebGL with it under Xvfb), and npm for the tests'
# DevTools client.
set -euo pipefail
cd "$(dirname "$0")/../.."
extra=(emscripten dpkg-dev fonts-comfortaa chromium brotli webkit2gtk-driver bubblewrap xdg-dbus-proxy
  gstreamer1.0-plugins-base gstreamer1.0-plugins-good firefox-esr libgl1-mesa-dri)
# A machine with Node.js from elsewhere has its own npm; otherwise Debian's.
command -v npm >/dev/null 2>&1 || extra+=(npm)
bash tools/setup-debian.sh "${extra[@]}"
