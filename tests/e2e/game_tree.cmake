# The fixture of the tests that read the generated game tree: the build has
# made it (or another build's tree is named); only when it is missing is it
# generated here. Called with -DMKDATA=<program> -DTREE=<folder>.
if(EXISTS ${TREE}/game/sounds/frontoff.wav AND EXISTS ${TREE}/game/data AND EXISTS ${TREE}/game/win95/art)
  message(STATUS "the generated game tree is in ${TREE}")
  return()
endif()
message(STATUS "generating the game tree in ${TREE}")
execute_process(COMMAND ${MKDATA} ${TREE} RESULT_VARIABLE rc)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "mkdata failed (${rc})")
endif()
