# Where programs built on the engine look for the assets when neither --assets nor
# GAUNTLANE_ASSETS names them (engine/resources/asset_root.cpp): beside themselves, in the
# installed share folder and in the source tree they were built from.
include(GNUInstallDirs)
set(GAUNTLANE_ASSET_INSTALL_DIR ${CMAKE_INSTALL_DATADIR}/gauntlane)
file(RELATIVE_PATH installed_assets_from_bin ${CMAKE_INSTALL_FULL_BINDIR} ${CMAKE_INSTALL_FULL_DATADIR}/gauntlane)
set_property(SOURCE ${PROJECT_SOURCE_DIR}/engine/resources/asset_root.cpp APPEND PROPERTY COMPILE_DEFINITIONS
  GAUNTLANE_SOURCE_ASSETS="${PROJECT_SOURCE_DIR}/assets"
  GAUNTLANE_INSTALLED_ASSETS="${installed_assets_from_bin}")

# Tests and benchmarks are compiled as a compiler cache with a base directory compiles them:
# __FILE__ relative to the build folder. Then none of them can find a file through its own
# name, and one that tries fails here rather than on such a machine.
function(gauntlane_relative_file_names)
  file(RELATIVE_PATH source_from_build ${CMAKE_BINARY_DIR} ${PROJECT_SOURCE_DIR})
  if(source_from_build STREQUAL "")
    set(source_from_build ./)
  elseif(NOT source_from_build MATCHES "/$")
    string(APPEND source_from_build /)
  endif()
  foreach(dir ${ARGN})
    get_property(targets DIRECTORY ${dir} PROPERTY BUILDSYSTEM_TARGETS)
    foreach(target ${targets})
      target_compile_options(${target} PRIVATE "-fmacro-prefix-map=${PROJECT_SOURCE_DIR}/=${source_from_build}")
    endforeach()
  endforeach()
endfunction()
