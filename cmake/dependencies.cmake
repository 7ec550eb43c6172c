# The libraries the engine needs, found the way a cross build (Android's NDK
# toolchain, a prefix of prebuilt libraries) offers them: CMake's own modules
# or the libraries' config packages first, pkg-config only as a fallback.
# Each sets POBBLEWICK_<NAME>_TARGETS to the targets to link.

# pugixml and zlib, for the engine core.
find_package(ZLIB REQUIRED)
find_package(pugixml CONFIG QUIET)
if(TARGET pugixml::pugixml)
  set(POBBLEWICK_PUGIXML_TARGETS pugixml::pugixml)
elseif(TARGET pugixml)
  set(POBBLEWICK_PUGIXML_TARGETS pugixml)
else()
  find_package(PkgConfig REQUIRED)
  pkg_check_modules(PUGIXML REQUIRED IMPORTED_TARGET pugixml)
  set(POBBLEWICK_PUGIXML_TARGETS PkgConfig::PUGIXML)
endif()

# SDL2 and its image, mixer and ttf libraries, for the SDL backend.
set(POBBLEWICK_SDL2_TARGETS "")
foreach(package SDL2 SDL2_image SDL2_mixer SDL2_ttf)
  find_package(${package} CONFIG QUIET)
  if(TARGET ${package}::${package})
    list(APPEND POBBLEWICK_SDL2_TARGETS ${package}::${package})
  else()
    set(POBBLEWICK_SDL2_TARGETS "")
    break()
  endif()
endforeach()
if(POBBLEWICK_SDL2_TARGETS)
  message(STATUS "SDL2 libraries: config packages")
else()
  find_package(PkgConfig REQUIRED)
  pkg_check_modules(SDL2 REQUIRED IMPORTED_TARGET sdl2 SDL2_image SDL2_mixer SDL2_ttf)
  set(POBBLEWICK_SDL2_TARGETS PkgConfig::SDL2)
  message(STATUS "SDL2 libraries: pkg-config")
endif()
