#!/usr/bin/env bash
# Builds the game's web page into build-web/web/ (the libraries first, once, into the cache),
# and from it the static site in build-web/site/ (tools/web-build/site.py).
set -euo pipefail
cd "$(dirname "$0")/../.."
prefix=$(bash tools/web-build/build-deps.sh | tail -n 1)
# Debian's emcc finds its node modules only through NODE_PATH; pkg-config only sees the wasm prefix.
export NODE_PATH=/usr/share/nodejs PKG_CONFIG_LIBDIR=$prefix/lib/pkgconfig PKG_CONFIG_PATH=
echo "web: building in build-web/" >&2
# Built for size: the page spends its time in the browser's WebGL and sound, not in the game's code.
# The SDL2 config packages named outright: emscripten's sysroot has its own, which asks for a download.
emcmake cmake -S . -B build-web -G Ninja -DCMAKE_BUILD_TYPE=Release -DPOBBLEWICK_BENCHMARKS=OFF \
  -DCMAKE_C_FLAGS_RELEASE="-Oz -DNDEBUG" -DCMAKE_CXX_FLAGS_RELEASE="-Oz -DNDEBUG" -DCMAKE_EXE_LINKER_FLAGS_RELEASE=-Oz \
  -DPOBBLEWICK_TESTS=OFF -DCMAKE_FIND_ROOT_PATH="$prefix" -DCMAKE_PREFIX_PATH="$prefix" \
  -DSDL2_DIR="$prefix/lib/cmake/SDL2" -DSDL2_image_DIR="$prefix/lib/cmake/SDL2_image" \
  -DSDL2_mixer_DIR="$prefix/lib/cmake/SDL2_mixer" -DSDL2_ttf_DIR="$prefix/lib/cmake/SDL2_ttf" \
  -Dpugixml_DIR="$prefix/lib/cmake/pugixml" \
  -DZLIB_INCLUDE_DIR="$prefix/include" -DZLIB_LIBRARY="$prefix/lib/libz.a" >/dev/null
cmake --build build-web -j"${WEB_JOBS:-$(nproc 2>/dev/null || echo 2)}" >&2
python3 tools/web-build/site.py build-web/web build-web/site host/desktop/data/icons/512x512/pobblewick.png \
  host/web/service_worker.js "$@"
