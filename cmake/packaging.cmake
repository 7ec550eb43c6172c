# Installing the desktop program: the binary, every asset, a desktop entry and
# an icon; CPack turns the same into a .deb.
include(GNUInstallDirs)

install(TARGETS pobblewick RUNTIME DESTINATION ${POBBLEWICK_INSTALL_PROGRAM_DIR})
install(DIRECTORY ${POBBLEWICK_ASSET_DIR}/ DESTINATION ${POBBLEWICK_INSTALL_DATA_DIR}/assets)
install(FILES ${PROJECT_SOURCE_DIR}/host/desktop/data/pobblewick.desktop
        DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
# The square icon at the usual sizes (tools/art/cars/icon.py draws them).
foreach(size 16 24 32 48 64 128 256 512)
  install(FILES ${PROJECT_SOURCE_DIR}/host/desktop/data/icons/${size}x${size}/pobblewick.png
          DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps)
endforeach()

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME pobblewick)
set(CPACK_PACKAGE_VERSION 0.1.0)
set(CPACK_PACKAGE_CONTACT "Pobblewick developers <dev@pobblewick.invalid>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Wash and repair cartoon cars: a touch game for children of two to six")
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
include(CPack)
