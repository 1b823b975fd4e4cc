# Runs member-app as a user would and checks what it did.
#   MODE=no-display: with no display named, it exits 0 and prints the command that runs it under
#                    a virtual X server.
#   MODE=window:     under XVFB_RUN it opens its window at scale 1, quits after the first frame and
#                    writes that frame to CAPTURE, a PNG of the phone profile's 390 x 844 points.
#   MODE=headless-example: the example SCRIPT twice into WORK/a and WORK/b: every file written,
#                    the same in both runs.
#   MODE=headless-bad-line: a script whose line 2 is no action exits 2 naming the line, and writes
#                    nothing: the script is checked before the application starts.
if(MODE STREQUAL "no-display")
  execute_process(COMMAND ${CMAKE_COMMAND} -E env --unset=DISPLAY --unset=WAYLAND_DISPLAY --unset=SDL_VIDEODRIVER
                          ${COMMAND}
                  RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE err)
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "member-app without a display exited ${status}, not 0: ${out}${err}")
  endif()
  if(NOT out MATCHES "xvfb-run -a [^\n]*member-app --quit-after-first-frame")
    message(FATAL_ERROR "member-app without a display did not say how to run without one: ${out}${err}")
  endif()
elseif(MODE STREQUAL "window")
  file(REMOVE ${CAPTURE})
  # No leak check: the X libraries keep a few allocations for the process's life and SDL unloads
  # them at its end, so they cannot be told apart by name (the backend's code is leak checked
  # with SDL's dummy driver).
  execute_process(COMMAND ${CMAKE_COMMAND} -E env MEMBER_APP_RESOURCES=${RESOURCES}
                          ASAN_OPTIONS=detect_leaks=0:abort_on_error=1 --unset=SDL_VIDEODRIVER
                          ${XVFB_RUN} -a ${COMMAND} --scale 1 --quit-after-first-frame --window-capture ${CAPTURE}
                  RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE err TIMEOUT 110)
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "member-app under a virtual X server exited ${status}, not 0: ${out}${err}")
  endif()
  if(NOT EXISTS ${CAPTURE})
    message(FATAL_ERROR "member-app wrote no first frame to ${CAPTURE}: ${out}${err}")
  endif()
  # The PNG header: width and height are the big-endian words at bytes 16 and 20.
  file(READ ${CAPTURE} header LIMIT 24 HEX)
  string(SUBSTRING "${header}" 32 8 width)
  string(SUBSTRING "${header}" 40 8 height)
  if(NOT width STREQUAL "00000186" OR NOT height STREQUAL "0000034c")
    message(FATAL_ERROR "the first frame is 0x${width} x 0x${height} pixels, not 390 x 844")
  endif()
elseif(MODE STREQUAL "headless-example")
  file(REMOVE_RECURSE ${WORK})
  foreach(run a b)
    execute_process(COMMAND ${CMAKE_COMMAND} -E env MEMBER_APP_RESOURCES=${RESOURCES}
                            ${COMMAND} --headless --script ${SCRIPT} --out ${WORK}/${run}
                    RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE err)
    if(NOT status EQUAL 0)
      message(FATAL_ERROR "the headless run exited ${status}, not 0: ${out}${err}")
    endif()
  endforeach()
  foreach(file documents-page-launch.png documents-page-launch.svg documents-page-launch.txt
               documents-page-dark.png documents-page-dark.svg
               documents-page-landscape.png documents-page-landscape.svg documents-page-landscape.txt)
    if(NOT EXISTS ${WORK}/a/${file})
      message(FATAL_ERROR "the headless run wrote no ${file}")
    endif()
    # The virtual clock and the software renderer make each run draw the same pixels.
    execute_process(COMMAND ${CMAKE_COMMAND} -E compare_files ${WORK}/a/${file} ${WORK}/b/${file}
                    RESULT_VARIABLE differs)
    if(NOT differs EQUAL 0)
      message(FATAL_ERROR "two headless runs wrote different ${file}")
    endif()
  endforeach()
  file(READ ${WORK}/a/documents-page-launch.txt dump)
  if(NOT dump MATCHES "ui::screens::DocumentsScreen")
    message(FATAL_ERROR "the first page's dump shows no documents screen: ${dump}")
  endif()
elseif(MODE STREQUAL "headless-bad-line")
  file(REMOVE_RECURSE ${WORK})
  file(WRITE ${WORK}/bad.jsonl "{\"wait\": 10}\n{\"fly\": [1, 2]}\n{\"wait\": 10}\n")
  execute_process(COMMAND ${CMAKE_COMMAND} -E env MEMBER_APP_RESOURCES=${RESOURCES}
                          ${COMMAND} --headless --script ${WORK}/bad.jsonl --out ${WORK}/out
                  RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE err)
  if(NOT status EQUAL 2)
    message(FATAL_ERROR "a malformed line exited ${status}, not 2: ${out}${err}")
  endif()
  if(NOT err MATCHES "line 2 of [^\n]*bad.jsonl: \"fly\" is not an action")
    message(FATAL_ERROR "the message does not name line 2 and its action: ${err}")
  endif()
  if(EXISTS ${WORK}/out)
    message(FATAL_ERROR "a script with a malformed line made its output folder")
  endif()
else()
  message(FATAL_ERROR "RunMemberApp.cmake: unknown MODE '${MODE}'")
endif()
