#!/usr/bin/env bash
# Builds the game's web page into build-web/web/ (the libraries first, once, into the cache).
set -euo pipefail
cd "$(dirname "$0")/../.."
prefix=$(bash tools/web-build/build-deps.sh | tail -n 1)
# Debian's emcc finds its node modules only through NODE_PATH; pkg-config only sees the wasm prefix.
export NODE_PATH=/usr/share/nodejs PKG_CONFIG_LIBDIR=$prefix/lib/pkgconfig PKG_CONFIG_PATH=
echo "web: building in build-web/" >&2
emcmake cmake -S . -B build-web -G Ninja -DCMAKE_BUILD_TYPE=Release -DPOBBLEWICK_BENCHMARKS=OFF \
  -DCMAKE_FIND_ROOT_PATH="$prefix" -DCMAKE_PREFIX_PATH="$prefix" \
  -DZLIB_INCLUDE_DIR="$prefix/include" -DZLIB_LIBRARY="$prefix/lib/libz.a" >/dev/null
cmake --build build-web -j"${WEB_JOBS:-$(nproc 2>/dev/null || echo 2)}" >&2
