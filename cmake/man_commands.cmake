# Writes the manual page's COMMANDS section from each command's own --help, so the page says
# what the commands say. Run as: cmake -DGAUNTLANE=<binary> -DOUT=<file.h2m> -P man_commands.cmake
set(commands play store scene ping layout generate stages bench assets)
set(text "[COMMANDS]\n")
foreach(command ${commands})
  execute_process(COMMAND ${GAUNTLANE} ${command} --help OUTPUT_VARIABLE help RESULT_VARIABLE rc)
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "gauntlane ${command} --help exited with ${rc}")
  endif()
  # roff: a backslash is written \e, and a line may not begin with a dot or an apostrophe.
  string(REPLACE "\\" "\\e" help "${help}")
  string(REGEX REPLACE "(^|\n)([.'])" "\\1\\\\&\\2" help "${help}")
  string(APPEND text ".SS ${command}\n.nf\n${help}.fi\n")
endforeach()
file(WRITE ${OUT} "${text}")
