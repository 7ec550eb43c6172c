#!/usr/bin/env bash
# Builds the libraries the web build links (zlib, FreeType, pugixml, SDL2, SDL2_image, SDL2_mixer,
# SDL2_ttf) from Debian's source packages with Debian's emscripten, once, into a cache outside the
# build tree, for size (-Oz): the page's download is mostly code and pictures. apt runs with a private sources list and private state under the cache; the system's
# apt configuration is never touched.
#   tools/web-build/build-deps.sh     prints the prefix the libraries are installed in (last line)
# POBBLEWICK_WEB_CACHE overrides the cache folder (default ~/.cache/pobblewick-web).
set -euo pipefail

cache=${POBBLEWICK_WEB_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/pobblewick-web}
prefix=$cache/prefix
jobs=${WEB_JOBS:-$(nproc 2>/dev/null || echo 2)}
# Bump when the way the libraries are built changes in a way their options do not show.
recipe=2
packages=(zlib freetype pugixml libsdl2 libsdl2-image libsdl2-mixer libsdl2-ttf)

say() { echo "web-deps: $*" >&2; }

apt_dir=$cache/apt
apt_opts=(
  -o "Dir::Etc::SourceList=$apt_dir/sources.list"
  -o "Dir::Etc::SourceParts=$apt_dir/sources.list.d"
  -o "Dir::State::Lists=$apt_dir/lists"
  -o "Dir::Cache=$apt_dir/cache"
  -o "Dir::State::status=/var/lib/dpkg/status"
  -o "APT::Sandbox::User=$(id -un)"
  -o "Debug::NoLocking=1"
)

fetch_sources() {
  mkdir -p "$apt_dir/sources.list.d" "$apt_dir/lists/partial" "$apt_dir/cache/archives/partial" "$cache/src"
  local key=/usr/share/keyrings/debian-archive-keyring.gpg
  cat >"$apt_dir/sources.list" <<EOF
deb-src [signed-by=$key] http://deb.debian.org/debian bookworm main
deb-src [signed-by=$key] http://deb.debian.org/debian bookworm-updates main
deb-src [signed-by=$key] http://deb.debian.org/debian-security bookworm-security main
EOF
  say "reading Debian's source lists into $apt_dir"
  apt-get "${apt_opts[@]}" -qq update
  for p in "${packages[@]}"; do
    if ! ls -d "$cache/src/$p".stamp >/dev/null 2>&1; then
      say "fetching the source package $p"
      rm -rf "$cache/src/$p"
      mkdir -p "$cache/src/$p"
      # The newest version first; the release's own when a mirror lacks the update's files.
      (cd "$cache/src/$p" && { apt-get "${apt_opts[@]}" -qq source "$p" >/dev/null 2>&1 ||
        { rm -rf ./*; apt-get "${apt_opts[@]}" -qq source "$p/bookworm" >/dev/null; }; })
      touch "$cache/src/$p.stamp"
    fi
  done
}

# The unpacked source folder of a source package (the one holding the upstream tree).
source_dir() {
  find "$cache/src/$1" -mindepth 1 -maxdepth 1 -type d | head -n 1
}

# Each library is built once per recipe: a stamp names its options.
built_already() {
  local stamp
  stamp=$prefix/.stamps/$1-$(echo "$recipe $*" | md5sum | cut -c1-12)
  [ -f "$stamp" ] && return 0
  mkdir -p "$prefix/.stamps"
  rm -f "$prefix/.stamps/$1"-*
  pending_stamp=$stamp
  return 1
}

cmake_build() {
  local name=$1 src=$2
  shift 2
  built_already "$name" "$@" && return 0
  local build=$cache/build/$name
  say "building $name"
  rm -rf "$build"
  emcmake cmake -S "$src" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_INSTALL_PREFIX="$prefix" -DCMAKE_FIND_ROOT_PATH="$prefix" -DCMAKE_PREFIX_PATH="$prefix" \
    -DCMAKE_C_FLAGS_RELEASE="-Oz -DNDEBUG" -DCMAKE_CXX_FLAGS_RELEASE="-Oz -DNDEBUG" \
    -DBUILD_SHARED_LIBS=OFF "$@" >"$cache/build/$name.log" 2>&1 ||
    { tail -n 40 "$cache/build/$name.log" >&2; return 1; }
  if declare -F "before_building_$name" >/dev/null; then "before_building_$name" "$build"; fi
  cmake --build "$build" -j"$jobs" >>"$cache/build/$name.log" 2>&1 &&
    cmake --install "$build" >>"$cache/build/$name.log" 2>&1 ||
    { tail -n 40 "$cache/build/$name.log" >&2; return 1; }
  touch "$pending_stamp"
}

# The page only reads TrueType fonts (the bundled Comfortaa): FreeType registers just the TrueType
# driver, the sfnt tables it reads and the smooth (anti-aliased) renderer, so the linker leaves the
# other font formats, the auto-hinter and the other renderers out. Its build reads this module list
# from the build tree before the source tree's.
before_building_freetype() {
  cat >"$1/include/freetype/config/ftmodule.h" <<EOF
FT_USE_MODULE( FT_Driver_ClassRec, tt_driver_class )
FT_USE_MODULE( FT_Module_Class, sfnt_module_class )
FT_USE_MODULE( FT_Renderer_Class, ft_smooth_renderer_class )
EOF
}

# zlib's CMake wants files Debian's source leaves out; its few C files build directly.
build_zlib() {
  local src
  src=$(source_dir zlib)
  built_already zlib && return 0
  say "building zlib"
  # An earlier CMake run over this tree renames the header aside.
  [ -f "$src/zconf.h" ] || cp "$src/zconf.h.included" "$src/zconf.h"
  mkdir -p "$cache/build/zlib" "$prefix/lib" "$prefix/include"
  (cd "$cache/build/zlib" && for c in "$src"/*.c; do emcc -Oz -DHAVE_UNISTD_H -DHAVE_STDARG_H -c "$c" -o "$(basename "$c" .c).o" || exit 1; done &&
    emar rcs "$prefix/lib/libz.a" ./*.o) >"$cache/build/zlib.log" 2>&1 ||
    { tail -n 40 "$cache/build/zlib.log" >&2; return 1; }
  cp "$src/zlib.h" "$src/zconf.h" "$prefix/include/"
  touch "$pending_stamp"
}

# SDL2_image, SDL2_mixer and SDL2_ttf write pkg-config files for shared builds only, and zlib's
# few C files none at all (FreeType's asks for it); the game's CMake finds the SDL2 libraries
# through pkg-config (the static SDL2_image's config package looks for a libpng the stb backend
# does not use), so they get theirs here.
write_pkg_config() {
  local name=$1 requires=$2
  cat >"$prefix/lib/pkgconfig/$name.pc" <<EOF
prefix=$prefix
Name: $name
Description: $name, static, for the web build
Version: 0
Requires: $requires
Libs: -L\${prefix}/lib -l$name
Cflags: -I\${prefix}/include/SDL2
EOF
}
write_pkg_configs() {
  cat >"$prefix/lib/pkgconfig/zlib.pc" <<EOF
prefix=$prefix
Name: zlib
Description: zlib, static, for the web build
Version: 1.2.13
Libs: -L\${prefix}/lib -lz
Cflags: -I\${prefix}/include
EOF
  write_pkg_config SDL2_image sdl2
  write_pkg_config SDL2_mixer sdl2
  write_pkg_config SDL2_ttf "sdl2 freetype2"
}

stamp=$prefix/.built-$recipe-$(md5sum <"$0" | cut -c1-12)
if [ -f "$stamp" ]; then
  say "libraries already built in $prefix"
  echo "$prefix"
  exit 0
fi

for tool in emcmake emcc cmake ninja apt-get dpkg-source; do
  command -v "$tool" >/dev/null || { say "missing $tool (run tools/web-build/setup.sh)"; exit 1; }
done
fetch_sources
mkdir -p "$prefix/lib/pkgconfig" "$cache/build"
# Debian's emcc finds its node modules only through NODE_PATH; pkg-config only sees the wasm prefix.
export NODE_PATH=/usr/share/nodejs
export PKG_CONFIG_LIBDIR=$prefix/lib/pkgconfig PKG_CONFIG_PATH=

build_zlib
cmake_build pugixml "$(source_dir pugixml)" -DPUGIXML_BUILD_TESTS=OFF
# FreeType's gzip support uses our zlib (without it, FreeType carries a copy that clashes with it).
cmake_build freetype "$(source_dir freetype)" -DFT_REQUIRE_ZLIB=ON -DZLIB_INCLUDE_DIR="$prefix/include" \
  -DZLIB_LIBRARY="$prefix/lib/libz.a" -DFT_DISABLE_BZIP2=ON \
  -DFT_DISABLE_PNG=ON -DFT_DISABLE_HARFBUZZ=ON -DFT_DISABLE_BROTLI=ON
# SDL without what a page never uses: threads, joysticks, rumble, sensors, battery, and (lean and
# mean) its own software renderer, YUV and the specialised blitters (the general blitter stays).
# SDL's own small iconv, not the C library's (its tables of legacy Asian character sets are
# 280 KB of the program).
cmake_build SDL2 "$(source_dir libsdl2)" -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF \
  -DSDL_THREADS=OFF -DSDL_JOYSTICK=OFF -DSDL_HAPTIC=OFF -DSDL_HIDAPI=OFF -DSDL_SENSOR=OFF -DSDL_POWER=OFF \
  -DSDL_SYSTEM_ICONV=OFF -DCMAKE_C_FLAGS=-DSDL_LEAN_AND_MEAN=1
sdl_dir=$prefix/lib/cmake/SDL2
cmake_build SDL2_image "$(source_dir libsdl2-image)" -DSDL2_DIR="$sdl_dir" \
  -DSDL2IMAGE_BACKEND_STB=ON -DSDL2IMAGE_VENDORED=OFF -DSDL2IMAGE_SAMPLES=OFF -DSDL2IMAGE_DEPS_SHARED=OFF \
  -DSDL2IMAGE_AVIF=OFF -DSDL2IMAGE_JPG=OFF -DSDL2IMAGE_JXL=OFF -DSDL2IMAGE_TIF=OFF -DSDL2IMAGE_WEBP=OFF \
  -DSDL2IMAGE_BMP=OFF -DSDL2IMAGE_GIF=OFF -DSDL2IMAGE_LBM=OFF -DSDL2IMAGE_PCX=OFF -DSDL2IMAGE_PNM=OFF \
  -DSDL2IMAGE_QOI=OFF -DSDL2IMAGE_SVG=OFF -DSDL2IMAGE_TGA=OFF -DSDL2IMAGE_XCF=OFF -DSDL2IMAGE_XPM=OFF \
  -DSDL2IMAGE_XV=OFF -DSDL2IMAGE_PNG=ON
cmake_build SDL2_mixer "$(source_dir libsdl2-mixer)" -DSDL2_DIR="$sdl_dir" \
  -DSDL2MIXER_VENDORED=OFF -DSDL2MIXER_SAMPLES=OFF -DSDL2MIXER_DEPS_SHARED=OFF \
  -DSDL2MIXER_MP3=ON -DSDL2MIXER_MP3_DRMP3=ON -DSDL2MIXER_MP3_MPG123=OFF \
  -DSDL2MIXER_VORBIS= -DSDL2MIXER_OPUS=OFF -DSDL2MIXER_FLAC=OFF -DSDL2MIXER_MOD=OFF \
  -DSDL2MIXER_MIDI=OFF -DSDL2MIXER_WAVE=ON -DSDL2MIXER_CMD=OFF
cmake_build SDL2_ttf "$(source_dir libsdl2-ttf)" -DSDL2_DIR="$sdl_dir" \
  -DSDL2TTF_VENDORED=OFF -DSDL2TTF_SAMPLES=OFF -DSDL2TTF_HARFBUZZ=OFF \
  -DFreetype_DIR="$prefix/lib/cmake/freetype" -DFREETYPE_INCLUDE_DIRS="$prefix/include/freetype2" \
  -DFREETYPE_LIBRARY="$prefix/lib/libfreetype.a"

write_pkg_configs
rm -f "$prefix"/.built-*
touch "$stamp"
say "libraries built in $prefix"
echo "$prefix"
