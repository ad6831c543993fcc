# Run by CPack in its staging folder before it makes the .deb: Debian keeps a game's binary
# in /usr/games (the assets stay in /usr/share/gauntlane, the same ../share/gauntlane from
# the binary's folder that `cmake --install` lays out from bin/).
set(staged ${CPACK_TEMPORARY_DIRECTORY}${CPACK_PACKAGING_INSTALL_PREFIX})
if(EXISTS ${staged}/bin/gauntlane)
  file(MAKE_DIRECTORY ${staged}/games)
  file(RENAME ${staged}/bin/gauntlane ${staged}/games/gauntlane)
  file(GLOB left ${staged}/bin/*)
  if(NOT left)
    file(REMOVE_RECURSE ${staged}/bin)
  endif()
endif()
