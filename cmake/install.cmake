# Installing like a Debian program: `cmake --install build --prefix P` lays out
#   P/bin/gauntlane                                the game
#   P/share/gauntlane/                             its assets (found from the binary's place)
#   P/share/applications/com.brindle.gauntlane.desktop, P/share/metainfo/...metainfo.xml
#   P/share/icons/hicolor/NxN/apps/com.brindle.gauntlane.png   made from the logo
#   P/share/man/man6/gauntlane.6.gz                made from `gauntlane --help` by help2man
#   P/share/doc/gauntlane/{copyright,changelog.gz}
# and `cpack -G DEB` in the build folder packs the same under /usr.
include(GNUInstallDirs)

set(GAUNTLANE_APP_ID com.brindle.gauntlane)
set(GAUNTLANE_RELEASE_DATE 2026-12-24)
set(GAUNTLANE_RELEASE_DATE_RFC2822 "Thu, 24 Dec 2026 12:00:00 +0000")
set(GAUNTLANE_MAINTAINER "Gauntlane developers <gauntlane@example.org>" CACHE STRING
    "The package's maintainer, as Debian writes one: Name <address>")
set(GAUNTLANE_ICON_SOURCE ${PROJECT_SOURCE_DIR}/assets/images/logo.png CACHE FILEPATH
    "The square PNG the desktop icons are made from")
set(GAUNTLANE_ICON_SIZES 16 22 24 32 48 64 128 256 512)
set(packaging_out ${CMAKE_BINARY_DIR}/packaging)
set(CMAKE_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS
    OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)

install(TARGETS gauntlane RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(DIRECTORY ${PROJECT_SOURCE_DIR}/assets/ DESTINATION ${GAUNTLANE_ASSET_INSTALL_DIR}
        PATTERN README.md EXCLUDE PATTERN .gitkeep EXCLUDE)
install(FILES ${PROJECT_SOURCE_DIR}/packaging/${GAUNTLANE_APP_ID}.desktop
        DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
configure_file(${PROJECT_SOURCE_DIR}/packaging/${GAUNTLANE_APP_ID}.metainfo.xml.in
               ${packaging_out}/${GAUNTLANE_APP_ID}.metainfo.xml @ONLY)
install(FILES ${packaging_out}/${GAUNTLANE_APP_ID}.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)

# Documents are installed compressed, as Debian has them (gzip -n: no name or time inside).
configure_file(${PROJECT_SOURCE_DIR}/packaging/changelog.in ${packaging_out}/doc/changelog @ONLY)
add_custom_command(OUTPUT ${packaging_out}/doc/changelog.gz
  COMMAND gzip -9 -n -f -k ${packaging_out}/doc/changelog
  DEPENDS ${packaging_out}/doc/changelog VERBATIM)
add_custom_target(changelog ALL DEPENDS ${packaging_out}/doc/changelog.gz)
install(FILES ${PROJECT_SOURCE_DIR}/packaging/copyright ${packaging_out}/doc/changelog.gz
        DESTINATION ${CMAKE_INSTALL_DOCDIR})

# The manual page is remade whenever the binary is, so it says what --help says.
find_program(HELP2MAN help2man)
set(GAUNTLANE_MAN_PAGE ${packaging_out}/man/gauntlane.6)
if(HELP2MAN)
  add_custom_command(OUTPUT ${GAUNTLANE_MAN_PAGE}.gz
    COMMAND ${CMAKE_COMMAND} -E make_directory ${packaging_out}/man
    COMMAND ${CMAKE_COMMAND} -DGAUNTLANE=$<TARGET_FILE:gauntlane> -DOUT=${packaging_out}/man/commands.h2m
            -P ${PROJECT_SOURCE_DIR}/cmake/man_commands.cmake
    COMMAND ${HELP2MAN} --no-info --section=6 --version-string=${PROJECT_VERSION}
            "--name=3D runner game with a boss fight at the end of every stage"
            --include=${PROJECT_SOURCE_DIR}/packaging/gauntlane.h2m
            --include=${packaging_out}/man/commands.h2m
            --output=${GAUNTLANE_MAN_PAGE} $<TARGET_FILE:gauntlane>
    COMMAND gzip -9 -n -f ${GAUNTLANE_MAN_PAGE}
    DEPENDS gauntlane ${PROJECT_SOURCE_DIR}/packaging/gauntlane.h2m ${PROJECT_SOURCE_DIR}/cmake/man_commands.cmake
    VERBATIM)
  add_custom_target(man_page ALL DEPENDS ${GAUNTLANE_MAN_PAGE}.gz)
  install(FILES ${GAUNTLANE_MAN_PAGE}.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man6)
else()
  message(WARNING "help2man is not installed: no manual page is built or installed (apt-get install help2man)")
endif()

# The icons: our own scaler (packaging/hicolor_icons.cpp) makes each size from the logo.
add_library(hicolor_icons STATIC ${PROJECT_SOURCE_DIR}/packaging/hicolor_icons.cpp)
target_include_directories(hicolor_icons PUBLIC ${PROJECT_SOURCE_DIR})
add_executable(gauntlane-icons ${PROJECT_SOURCE_DIR}/packaging/hicolor_icons_main.cpp)
target_link_libraries(gauntlane-icons PRIVATE hicolor_icons)
if(EXISTS ${GAUNTLANE_ICON_SOURCE})
  set(GAUNTLANE_HAS_ICONS 1)
  set(icon_files "")
  foreach(size ${GAUNTLANE_ICON_SIZES})
    list(APPEND icon_files ${packaging_out}/icons/hicolor/${size}x${size}/apps/${GAUNTLANE_APP_ID}.png)
  endforeach()
  add_custom_command(OUTPUT ${icon_files}
    COMMAND gauntlane-icons ${GAUNTLANE_ICON_SOURCE} ${packaging_out}/icons/hicolor ${GAUNTLANE_APP_ID}
            ${GAUNTLANE_ICON_SIZES}
    DEPENDS gauntlane-icons ${GAUNTLANE_ICON_SOURCE} VERBATIM)
  add_custom_target(icons ALL DEPENDS ${icon_files})
  install(DIRECTORY ${packaging_out}/icons/hicolor DESTINATION ${CMAKE_INSTALL_DATADIR}/icons)
else()
  set(GAUNTLANE_HAS_ICONS 0)
  message(NOTICE "No logo at ${GAUNTLANE_ICON_SOURCE}: the desktop icons are not built or installed. "
                 "Write it with `gauntlane generate` (or set GAUNTLANE_ICON_SOURCE) and configure again.")
endif()

# The install test installs this build into a folder of its own and plays from there.
if(TARGET packaging_tests)
  string(JOIN "," icon_sizes_text ${GAUNTLANE_ICON_SIZES})
  target_link_libraries(packaging_tests PRIVATE hicolor_icons)
  target_compile_definitions(packaging_tests PRIVATE
    GAUNTLANE_BUILD_DIR="${CMAKE_BINARY_DIR}"
    GAUNTLANE_CMAKE="${CMAKE_COMMAND}"
    GAUNTLANE_APP_ID="${GAUNTLANE_APP_ID}"
    GAUNTLANE_HAS_MAN_PAGE=$<BOOL:${HELP2MAN}>
    GAUNTLANE_HAS_ICONS=${GAUNTLANE_HAS_ICONS}
    GAUNTLANE_ICON_SIZES="${icon_sizes_text}")
  add_dependencies(packaging_tests changelog)
  if(TARGET man_page)
    add_dependencies(packaging_tests man_page)
  endif()
  if(TARGET icons)
    add_dependencies(packaging_tests icons)
  endif()
endif()

set(CPACK_PACKAGE_NAME gauntlane)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_CONTACT ${GAUNTLANE_MAINTAINER})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "3D runner game with a boss fight at the end of every stage")
set(CPACK_PACKAGE_DESCRIPTION "The hero runs down a track that turns and forks, steered with the mouse.
It picks up power, becomes one of five heroes at the weapon gates, knocks the
enemies aside, gets past middle bosses and traps, and ends each of the 55
stages in a boss arena, where the power it brought launches the boss down a
score track.")
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS ${CMAKE_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS})
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# The window falls back to the system's DejaVu Sans when the assets carry no font.
set(CPACK_DEBIAN_PACKAGE_DEPENDS fonts-dejavu-core)
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
set(CPACK_PRE_BUILD_SCRIPTS ${PROJECT_SOURCE_DIR}/cmake/deb_games_layout.cmake)
include(CPack)
