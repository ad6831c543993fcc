# The layer check itself (cmake/check_layers.cmake), run on small trees written here: it fails
# on an include across the layers the wrong way, naming the file and the include, and passes
# on a tree whose includes all go down, and on the source tree.
#   cmake -DSOURCE=<source tree> -DWORK=<scratch folder> -P layer_check_test.cmake
set(check ${SOURCE}/cmake/check_layers.cmake)
set(failures "")

# case name | file written | the include in it | PASS or FAIL
set(cases
  "hud reaches the director|hud/score.cpp|director/main_system.h|FAIL"
  "pools reach the director|pools/pool.h|director/main_system.h|FAIL"
  "pools reach the hero roster|pools/pool.cpp|hero/hero_data_system.h|FAIL"
  "the hero reaches the steering surface|hero/gate.cpp|director/slider_system.h|FAIL"
  "enemies reach the director|enemies/trap.cpp|director/main_system.h|FAIL"
  "the boss reaches the steering surface|boss/arena.cpp|director/slider_system.h|FAIL"
  "hud reads the boss arena's class|hud/gauge.cpp|boss/boss_stage_manager.h|FAIL"
  "hud reads a runner enemy's class|hud/mark.cpp|enemies/enemy_controller.h|FAIL"
  "the hero reads the HUD's score|hero/power.cpp|hud/score_system.h|FAIL"
  "a runtime folder includes the generator|hero/body.cpp|content/figure_builder.h|FAIL"
  "the registry includes the generator|game/registry.cpp|content/stage_table.h|FAIL"
  "stage/ looks up|stage/context.h|hero/player_controller.h|FAIL"
  "the engine includes the game|engine/scene/list.cpp|stage/stage_catalog.h|FAIL"
  "hud reads the stage|hud/score.cpp|stage/stage.h|PASS"
  "enemies read the HUD's score|enemies/enemy.cpp|hud/score_system.h|PASS"
  "the boss reads the hero|boss/arena.cpp|hero/player_controller.h|PASS"
  "the generator reads the figures|content/clips.cpp|figures/figure_bones.h|PASS"
  "the director reads the stage|director/main.cpp|stage/run_control.h|PASS")

foreach(c ${cases})
  string(REPLACE "|" ";" parts "${c}")
  list(GET parts 0 name)
  list(GET parts 1 file)
  list(GET parts 2 include)
  list(GET parts 3 expected)
  string(MAKE_C_IDENTIFIER "${name}" dir)
  set(root ${WORK}/${dir})
  file(REMOVE_RECURSE ${root})
  file(WRITE ${root}/${file} "#pragma once\n  #include \"${include}\"\n")
  execute_process(COMMAND ${CMAKE_COMMAND} -DROOT=${root} -P ${check} RESULT_VARIABLE rc ERROR_VARIABLE err)
  if(expected STREQUAL "FAIL")
    if(rc EQUAL 0)
      string(APPEND failures "\n  ${name}: passed, but ${file} includes ${include}")
    elseif(NOT err MATCHES "${file}: *#include \"${include}\"")
      string(APPEND failures "\n  ${name}: failed without naming ${file} and its include:\n${err}")
    endif()
  elseif(NOT rc EQUAL 0)
    string(APPEND failures "\n  ${name}: failed on an include that goes down:\n${err}")
  endif()
endforeach()

# The report lists the arrow a bad include makes, and does not fail on it.
set(root ${WORK}/hud_reads_the_boss_arena_s_class)
execute_process(COMMAND ${CMAKE_COMMAND} -DROOT=${root} -DREPORT=ON -P ${check} RESULT_VARIABLE rc OUTPUT_VARIABLE out)
if(NOT rc EQUAL 0 OR NOT out MATCHES "back up the layers: 1\n--   hud -> boss \\(1 includes\\)")
  string(APPEND failures "\n  the report of a tree with hud -> boss:\n${out}")
endif()

execute_process(COMMAND ${CMAKE_COMMAND} -DROOT=${SOURCE} -P ${check} RESULT_VARIABLE rc ERROR_VARIABLE err)
if(NOT rc EQUAL 0)
  string(APPEND failures "\n  the source tree: ${err}")
endif()

if(failures)
  message(FATAL_ERROR "layer check:${failures}")
endif()
message(STATUS "layer check: every case as expected")
