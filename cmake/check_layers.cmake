# Fails when a file includes a layer it must not see.
set(rules
  "platform|engine/|viewer/|director/|layout/|pools/|hero/|enemies/|boss/|hud/|publisher/|content/|apps/"
  "director|engine/|viewer/|apps/" "layout|engine/|viewer/|apps/" "pools|engine/|viewer/|apps/"
  "hero|engine/|viewer/|apps/" "enemies|engine/|viewer/|apps/" "boss|engine/|viewer/|apps/"
  "hud|engine/|viewer/|apps/" "publisher|engine/|viewer/|apps/" "content|engine/|viewer/|apps/"
  "engine|viewer/|director/|layout/|pools/|hero/|enemies/|boss/|hud/|publisher/|content/|apps/"
  "viewer|engine/|director/|layout/|pools/|hero/|enemies/|boss/|hud/|publisher/|content/|apps/")
set(bad "")
foreach(rule ${rules})
  string(REPLACE "|" ";" parts "${rule}")
  list(POP_FRONT parts dir)
  file(GLOB_RECURSE files ${ROOT}/${dir}/*.h ${ROOT}/${dir}/*.cpp)
  foreach(f ${files})
    file(STRINGS ${f} lines REGEX "^[ \t]*#[ \t]*include[ \t]*\"")
    foreach(line ${lines})
      foreach(forbidden ${parts})
        if(line MATCHES "\"${forbidden}")
          string(APPEND bad "\n  ${f}: ${line}")
        endif()
      endforeach()
    endforeach()
  endforeach()
endforeach()
if(bad)
  message(FATAL_ERROR "Includes across layers the wrong way:${bad}")
endif()
