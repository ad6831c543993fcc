# Fails when a file includes a layer it must not see (cmake -DROOT=<source tree> -P this file).
# Each rule: a folder, then the folders its files must not include. content/ is the stage
# generator: no runtime folder includes it. game/ registers every component, so only apps/
# (and the tests and benchmarks) include it. The subsystems meet the director through stage/,
# never by including director/.
set(above_game "engine/|viewer/|apps/|content/|game/")
set(rules
  "platform|engine/|viewer/|stage/|director/|layout/|pools/|hero/|enemies/|boss/|hud/|publisher/|figures/|autopilot/|content/|game/|apps/"
  "stage|engine/|viewer/|director/|layout/|pools/|hero/|enemies/|boss/|hud/|publisher/|figures/|autopilot/|content/|game/|apps/"
  "figures|engine/|viewer/|stage/|director/|layout/|pools/|hero/|enemies/|boss/|hud/|publisher/|autopilot/|content/|game/|apps/"
  "sound|platform/|engine/|viewer/|stage/|director/|layout/|pools/|hero/|enemies/|boss/|hud/|publisher/|figures/|autopilot/|content/|game/|apps/"
  "director|${above_game}|autopilot/" "layout|${above_game}|autopilot/|director/" "pools|${above_game}|autopilot/|director/|hero/|enemies/|boss/|hud/|publisher/"
  "hero|${above_game}|autopilot/|director/" "enemies|${above_game}|autopilot/|director/" "boss|${above_game}|autopilot/|director/"
  "hud|${above_game}|autopilot/|director/" "publisher|${above_game}|autopilot/" "autopilot|${above_game}"
  "content|engine/|viewer/|apps/|game/|autopilot/" "game|engine/|viewer/|apps/|content/"
  "engine|viewer/|stage/|director/|layout/|pools/|hero/|enemies/|boss/|hud/|publisher/|figures/|autopilot/|content/|game/|apps/"
  "viewer|engine/|stage/|director/|layout/|pools/|hero/|enemies/|boss/|hud/|publisher/|figures/|autopilot/|content/|game/|apps/")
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
