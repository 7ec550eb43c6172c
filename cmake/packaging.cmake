# Installing the desktop program as Debian installs a game: the program, every
# asset, a desktop entry, an icon, AppStream metadata, a manual page, the
# copyright and the changelog; CPack turns the same into a .deb.
set(POBBLEWICK_DEBIAN_DIR ${PROJECT_SOURCE_DIR}/host/desktop/debian)
set(POBBLEWICK_DESKTOP_DATA ${PROJECT_SOURCE_DIR}/host/desktop/data)
set(POBBLEWICK_APP_ID io.github.pobblewick.pobblewick)

# The package's version is the changelog's latest entry: upstream-revision.
file(STRINGS ${POBBLEWICK_DEBIAN_DIR}/changelog latest_entry LIMIT_COUNT 1)
if(NOT latest_entry MATCHES "^pobblewick \\(([0-9.]+)-([0-9]+)\\)")
  message(FATAL_ERROR "host/desktop/debian/changelog: the first line names no version: ${latest_entry}")
endif()
set(POBBLEWICK_VERSION ${CMAKE_MATCH_1})
set(POBBLEWICK_DEBIAN_REVISION ${CMAKE_MATCH_2})

install(TARGETS pobblewick RUNTIME DESTINATION ${POBBLEWICK_INSTALL_PROGRAM_DIR})
# As Debian links and strips a program: every symbol bound at start (so the
# relocations can be read-only), and no compilers' notes in the installed file.
target_link_options(pobblewick PRIVATE -Wl,-z,relro,-z,now)
install(CODE "execute_process(COMMAND ${CMAKE_OBJCOPY} --remove-section=.comment
  \$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/${POBBLEWICK_INSTALL_PROGRAM_DIR}/pobblewick COMMAND_ERROR_IS_FATAL ANY)")
install(DIRECTORY ${POBBLEWICK_ASSET_DIR}/ DESTINATION ${POBBLEWICK_INSTALL_DATA_DIR}/assets)
install(FILES ${POBBLEWICK_DESKTOP_DATA}/${POBBLEWICK_APP_ID}.desktop DESTINATION share/applications)
install(FILES ${POBBLEWICK_DESKTOP_DATA}/${POBBLEWICK_APP_ID}.metainfo.xml DESTINATION share/metainfo)
# The square icon at the usual sizes (tools/art/cars/icon.py draws them).
foreach(size 16 24 32 48 64 128 256 512)
  install(FILES ${POBBLEWICK_DESKTOP_DATA}/icons/${size}x${size}/pobblewick.png
          DESTINATION share/icons/hicolor/${size}x${size}/apps)
endforeach()

# Documents compressed as Debian keeps them: the most, with no name or time inside.
set(doc_dir ${CMAKE_CURRENT_BINARY_DIR}/debian-doc)
add_custom_command(
  OUTPUT ${doc_dir}/changelog.Debian.gz
  COMMAND ${CMAKE_COMMAND} -E copy ${POBBLEWICK_DEBIAN_DIR}/changelog ${doc_dir}/changelog.Debian
  COMMAND gzip -9nf ${doc_dir}/changelog.Debian
  DEPENDS ${POBBLEWICK_DEBIAN_DIR}/changelog)
set(package_docs ${doc_dir}/changelog.Debian.gz)
install(FILES ${POBBLEWICK_DEBIAN_DIR}/copyright ${doc_dir}/changelog.Debian.gz DESTINATION share/doc/pobblewick)
install(FILES ${POBBLEWICK_DEBIAN_DIR}/lintian-overrides DESTINATION share/lintian/overrides RENAME pobblewick)

# The manual page is the program's own --help, through Debian's help2man.
find_program(HELP2MAN help2man)
if(HELP2MAN)
  add_custom_command(
    OUTPUT ${doc_dir}/pobblewick.6.gz
    COMMAND ${HELP2MAN} --no-info --section=6 --version-string=${POBBLEWICK_VERSION}
            "--name=wash and repair cartoon cars: a touch game for young children"
            --output=${doc_dir}/pobblewick.6 $<TARGET_FILE:pobblewick>
    COMMAND gzip -9nf ${doc_dir}/pobblewick.6
    DEPENDS pobblewick)
  list(APPEND package_docs ${doc_dir}/pobblewick.6.gz)
  install(FILES ${doc_dir}/pobblewick.6.gz DESTINATION share/man/man6)
else()
  message(STATUS "help2man is missing: the package has no manual page")
endif()
add_custom_target(package_docs ALL DEPENDS ${package_docs})

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME pobblewick)
set(CPACK_PACKAGE_VERSION ${POBBLEWICK_VERSION})
set(CPACK_DEBIAN_PACKAGE_RELEASE ${POBBLEWICK_DEBIAN_REVISION})
set(CPACK_PACKAGE_CONTACT "Pobblewick developers <dev@pobblewick.invalid>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Wash and repair cartoon cars: a touch game for children of two to six")
# The summary above is the first line; this is the rest.
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION "A game for children of two to six, played with a mouse or a touch screen.
The child picks a cartoon car, washes it with six tools (shower, soap,
scrubber, rinse, dryer and polisher) and repairs it with six more (tyre pump,
hammer, oil can, scratch brush, welding torch and polisher), dragging each tool
over the car until its job is done.
.
There is nothing to read and nothing to lose. The game shows no adverts, and
its store page and sharing a picture wait behind a grown-up gate: a bar held
for three seconds.")
set(CPACK_DEBIAN_PACKAGE_SECTION games)
# The labels' rounded face, where the machine lacks the family the game names.
set(CPACK_DEBIAN_PACKAGE_DEPENDS fonts-comfortaa)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
include(CPack)
