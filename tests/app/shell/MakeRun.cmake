# What 'make run' does, read from make's dry run (-n) in the source folder, so nothing is built:
# with no display named it says so in one line and runs the batch calculation exactly as 'make
# calc' does; with one named it opens the application as 'make app' does.
find_program(MAKE_PROGRAM make REQUIRED)
execute_process(COMMAND ${CMAKE_COMMAND} -E env --unset=DISPLAY --unset=WAYLAND_DISPLAY
                        ${MAKE_PROGRAM} -s -n -C ${SOURCE} run
                OUTPUT_VARIABLE headless RESULT_VARIABLE status ERROR_VARIABLE err)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "make -n run without a display failed: ${err}")
endif()
execute_process(COMMAND ${CMAKE_COMMAND} -E env --unset=DISPLAY --unset=WAYLAND_DISPLAY
                        ${MAKE_PROGRAM} -s -n -C ${SOURCE} calc
                OUTPUT_VARIABLE calc RESULT_VARIABLE status)
string(REGEX MATCH "[^\n]*member-calc [^\n]*" calc_line "${calc}")
if(calc_line STREQUAL "")
  message(FATAL_ERROR "make calc runs no batch calculation: ${calc}")
endif()
if(NOT headless MATCHES "make run: no display is set[^\n]*")
  message(FATAL_ERROR "make run without a display does not say why it calculates instead: ${headless}")
endif()
string(FIND "${headless}" "${calc_line}" at)
if(at EQUAL -1 OR headless MATCHES "member-app")
  message(FATAL_ERROR "make run without a display does not run '${calc_line}' alone: ${headless}")
endif()
execute_process(COMMAND ${CMAKE_COMMAND} -E env DISPLAY=:99 ${MAKE_PROGRAM} -s -n -C ${SOURCE} run
                OUTPUT_VARIABLE windowed RESULT_VARIABLE status)
if(NOT windowed MATCHES "bin/member-app\n" OR windowed MATCHES "member-calc")
  message(FATAL_ERROR "make run with a display does not open the application: ${windowed}")
endif()
