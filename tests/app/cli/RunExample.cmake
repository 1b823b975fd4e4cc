# Runs member-calc on one example as 'make run' does and holds what the command promises:
# the expected exit status, exactly report.txt and result.json written, both equal to the
# reviewed files in examples/expected/<stem>/, the report printed is report.txt, and a second
# run writes the same bytes.
#
# cmake -DCOMMAND=<member-calc> -DDESIGN=<example.json> -DEXPECTED=<folder> -DSTATUS=<exit status>
#       -DRESOURCES=<resources folder> -DWORK=<scratch folder> -P RunExample.cmake
foreach(name COMMAND DESIGN EXPECTED STATUS RESOURCES WORK)
  if(NOT DEFINED ${name})
    message(FATAL_ERROR "RunExample.cmake needs -D${name}=...")
  endif()
endforeach()

set(files report.txt result.json)
file(REMOVE_RECURSE "${WORK}")

foreach(run first second)
  execute_process(COMMAND ${CMAKE_COMMAND} -E env MEMBER_CALC_RESOURCES=${RESOURCES}
                          ${COMMAND} ${DESIGN} --out ${WORK}/${run}
                  OUTPUT_VARIABLE printed ERROR_VARIABLE errors RESULT_VARIABLE status)
  if(NOT status STREQUAL STATUS)
    message(FATAL_ERROR "exit status ${status}, expected ${STATUS}\n${errors}")
  endif()
  file(GLOB written RELATIVE "${WORK}/${run}" "${WORK}/${run}/*")
  list(SORT written)
  if(NOT written STREQUAL files)
    message(FATAL_ERROR "wrote '${written}', expected exactly '${files}'")
  endif()
  file(READ "${WORK}/${run}/report.txt" report)
  if(NOT printed STREQUAL report)
    message(FATAL_ERROR "the printed report differs from report.txt:\n${printed}")
  endif()
endforeach()

foreach(name IN LISTS files)
  execute_process(COMMAND ${CMAKE_COMMAND} -E compare_files "${WORK}/first/${name}" "${WORK}/second/${name}"
                  RESULT_VARIABLE differs)
  if(differs)
    message(FATAL_ERROR "two runs wrote different ${name}")
  endif()
  execute_process(COMMAND ${CMAKE_COMMAND} -E compare_files "${EXPECTED}/${name}" "${WORK}/first/${name}"
                  RESULT_VARIABLE differs)
  if(differs)
    execute_process(COMMAND diff -u "${EXPECTED}/${name}" "${WORK}/first/${name}" OUTPUT_VARIABLE diff)
    message(FATAL_ERROR "${name} differs from ${EXPECTED}/${name}:\n${diff}")
  endif()
endforeach()
file(REMOVE_RECURSE "${WORK}")
