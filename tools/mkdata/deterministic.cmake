# Runs the generator once more into a fresh folder and fails unless it wrote
# the same files with the same bytes as the build's own run (REFERENCE), and
# the tree has every folder the game reads. Called with -DMKDATA=<program>
# -DREFERENCE=<the build's tree> -DWORK=<scratch folder>.
file(REMOVE_RECURSE ${WORK})
execute_process(COMMAND ${MKDATA} ${WORK} RESULT_VARIABLE rc)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "mkdata failed (${rc})")
endif()
foreach(run WORK REFERENCE)
  file(GLOB_RECURSE tree_${run} LIST_DIRECTORIES true RELATIVE ${${run}} ${${run}}/*)
  list(SORT tree_${run})
endforeach()

if(NOT tree_WORK STREQUAL tree_REFERENCE)
  message(FATAL_ERROR "two runs wrote different trees:\n${tree_WORK}\n--\n${tree_REFERENCE}")
endif()
foreach(entry IN LISTS tree_WORK)
  if(NOT IS_DIRECTORY ${WORK}/${entry})
    # Hashed in this process: the tree has hundreds of sounds, and a process
    # started for each comparison would cost more than the generator's run.
    file(SHA256 ${WORK}/${entry} hash_a)
    file(SHA256 ${REFERENCE}/${entry} hash_b)
    if(NOT hash_a STREQUAL hash_b)
      message(FATAL_ERROR "two runs wrote different bytes in ${entry}")
    endif()
  endif()
endforeach()
foreach(folder game/data game/win95/art game/sounds game/avis)
  if(NOT IS_DIRECTORY ${WORK}/${folder})
    message(FATAL_ERROR "the tree lacks ${folder}")
  endif()
endforeach()
list(LENGTH tree_WORK count)
message(STATUS "${count} entries, identical in both runs")
file(REMOVE_RECURSE ${WORK})
