# Fails when a file includes a layer it must not see (cmake -DROOT=<source tree> -P this file).
# Each rule: a folder, then the folders its files must not include. content/ is the stage
# generator: no runtime folder includes it. game/ registers every component, so only apps/
# (and the tests and benchmarks) include it. The game's subsystems stand in one order and
# each includes only those below it: they meet the director through stage/, never by
# including director/, and a lower one reads a higher one through an interface it or
# stage/ owns.
# With -DREPORT=ON it lists the includes that go the wrong way, and the arrows between
# folders they make, instead of failing.
set(above_game "engine/|viewer/|apps/|content/|game/")
# The game's subsystems, lowest first.
set(game_order layout pools hero hud enemies boss publisher director)
set(rules
  "platform|engine/|viewer/|stage/|director/|layout/|pools/|hero/|enemies/|boss/|hud/|publisher/|figures/|autopilot/|content/|game/|apps/"
  "stage|engine/|viewer/|director/|layout/|pools/|hero/|enemies/|boss/|hud/|publisher/|figures/|autopilot/|content/|game/|apps/"
  "figures|engine/|viewer/|stage/|director/|layout/|pools/|hero/|enemies/|boss/|hud/|publisher/|autopilot/|content/|game/|apps/"
  "sound|platform/|engine/|viewer/|stage/|director/|layout/|pools/|hero/|enemies/|boss/|hud/|publisher/|figures/|autopilot/|content/|game/|apps/"
  "autopilot|${above_game}"
  "content|engine/|viewer/|apps/|game/|autopilot/" "game|engine/|viewer/|apps/|content/"
  "engine|viewer/|stage/|director/|layout/|pools/|hero/|enemies/|boss/|hud/|publisher/|figures/|autopilot/|content/|game/|apps/"
  "viewer|engine/|stage/|director/|layout/|pools/|hero/|enemies/|boss/|hud/|publisher/|figures/|autopilot/|content/|game/|apps/")
set(order ${game_order})
list(REVERSE order)
set(higher "")
foreach(dir ${order})
  list(APPEND rules "${dir}|${above_game}|autopilot/${higher}")
  string(APPEND higher "|${dir}/")
endforeach()

set(bad "")
set(arrows "")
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
          string(REGEX MATCH "\"[a-z_]+/" to "${line}")
          string(REGEX REPLACE "[\"/]" "" to "${to}")
          list(APPEND arrows "${dir} -> ${to}")
        endif()
      endforeach()
    endforeach()
  endforeach()
endforeach()
if(REPORT)
  set(distinct ${arrows})
  list(REMOVE_DUPLICATES distinct)
  list(LENGTH distinct count)
  message(STATUS "arrows running back up the layers: ${count}")
  foreach(arrow ${distinct})
    set(n 0)
    foreach(a ${arrows})
      if(a STREQUAL arrow)
        math(EXPR n "${n} + 1")
      endif()
    endforeach()
    message(STATUS "  ${arrow} (${n} includes)")
  endforeach()
  if(bad)
    message(STATUS "the includes:${bad}")
  endif()
elseif(bad)
  message(FATAL_ERROR "Includes across layers the wrong way:${bad}")
endif()
