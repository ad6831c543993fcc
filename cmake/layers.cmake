# One static library per layer, built from every .cpp under its folders.
# An include that crosses the layers the wrong way fails the build (see gauntlane_check_layers).
function(gauntlane_layer name)
  cmake_parse_arguments(L "" "" "DIRS" ${ARGN})
  set(sources "")
  foreach(dir ${L_DIRS})
    file(GLOB_RECURSE found CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/${dir}/*.cpp)
    # A web/ folder holds the browser build's side of its layer (see web/CMakeLists.txt).
    list(FILTER found EXCLUDE REGEX "/web/[^/]*\\.cpp$")
    list(APPEND sources ${found})
  endforeach()
  # A layer with no sources yet still builds as a library, so its users link the same way.
  set(anchor ${CMAKE_BINARY_DIR}/layer_${name}.cpp)
  if(NOT EXISTS ${anchor})
    file(WRITE ${anchor} "// the ${name} layer\n")
  endif()
  add_library(${name} STATIC ${sources} ${anchor})
  target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR})
  set_property(GLOBAL APPEND PROPERTY GAUNTLANE_LAYERS ${name})
  set_property(GLOBAL PROPERTY GAUNTLANE_DIRS_${name} ${L_DIRS})
endfunction()

# The game and the viewer speak to platform/ only; platform/ knows nothing above it.
function(gauntlane_check_layers)
  add_custom_target(layer_check ALL
    COMMAND ${CMAKE_COMMAND} -DROOT=${PROJECT_SOURCE_DIR} -P ${PROJECT_SOURCE_DIR}/cmake/check_layers.cmake
    COMMENT "Checking includes across layers")
  foreach(t platform game viewer engine)
    if(TARGET ${t})
      add_dependencies(${t} layer_check)
    endif()
  endforeach()
endfunction()
