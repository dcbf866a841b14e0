# Checks an installed game as a player's desktop would meet it: the programs,
# the menu entry and the AppStream file (both validated), the icons, the man
# page (it names every option --help lists), and the menu entry's command run
# from a folder that is neither the source nor the build.
#   cmake [-DBUILD_DIR=dir] -DPREFIX=root/usr -DAPP_ID=... -DVERSION=... -P check_install.cmake
# With BUILD_DIR the build is installed into PREFIX first; without it PREFIX
# holds an installed tree already (an unpacked .deb).

function(fail message)
  message(FATAL_ERROR "installed game: ${message}")
endfunction()

function(run_checked what)
  execute_process(COMMAND ${ARGN} RESULT_VARIABLE code OUTPUT_VARIABLE out ERROR_VARIABLE err)
  if(NOT code EQUAL 0)
    fail("${what} failed (${code}):\n${out}${err}")
  endif()
  set(run_output "${out}${err}" PARENT_SCOPE)
endfunction()

get_filename_component(root "${PREFIX}" DIRECTORY)
if(DEFINED BUILD_DIR)
  file(REMOVE_RECURSE "${root}")
  run_checked("cmake --install" ${CMAKE_COMMAND} --install "${BUILD_DIR}" --prefix "${PREFIX}")
endif()

foreach(file IN ITEMS bin/nocturne bin/nocturne-export-events share/applications/${APP_ID}.desktop
                      share/metainfo/${APP_ID}.metainfo.xml share/man/man6/nocturne.6)
  if(NOT EXISTS "${PREFIX}/${file}")
    fail("${file} is missing")
  endif()
endforeach()
foreach(size IN ITEMS 16 24 32 48 64 128 256)
  if(NOT EXISTS "${PREFIX}/share/icons/hicolor/${size}x${size}/apps/${APP_ID}.png")
    fail("the ${size}x${size} icon is missing")
  endif()
endforeach()

find_program(desktop_file_validate desktop-file-validate REQUIRED)
find_program(appstreamcli appstreamcli REQUIRED)
run_checked("desktop-file-validate" ${desktop_file_validate} "${PREFIX}/share/applications/${APP_ID}.desktop")
run_checked("appstreamcli validate" ${appstreamcli} validate --no-net "${PREFIX}/share/metainfo/${APP_ID}.metainfo.xml")

# The menu's command, as the desktop runs it: the program found on the PATH.
file(STRINGS "${PREFIX}/share/applications/${APP_ID}.desktop" exec_line REGEX "^Exec=")
string(REGEX REPLACE "^Exec=([^ ]+).*" "\\1" program "${exec_line}")
set(elsewhere "${root}/elsewhere")
file(MAKE_DIRECTORY "${elsewhere}")
set(env ${CMAKE_COMMAND} -E env "PATH=${PREFIX}/bin:$ENV{PATH}")
execute_process(COMMAND ${env} ${program} --version WORKING_DIRECTORY "${elsewhere}"
  RESULT_VARIABLE code OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT code EQUAL 0 OR NOT out STREQUAL "nocturne ${VERSION}\n")
  fail("'${program} --version' gave ${code}: ${out}${err}")
endif()
execute_process(COMMAND ${env} ${program} --data-dir "${root}/data" --screenshot "${root}/shot.png" --after 0.5
  WORKING_DIRECTORY "${elsewhere}" RESULT_VARIABLE code OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT code EQUAL 0 OR NOT EXISTS "${root}/shot.png")
  fail("'${program}' did not run from ${elsewhere} (${code}):\n${out}${err}")
endif()

# The man page keeps up with the options.
execute_process(COMMAND "${PREFIX}/bin/nocturne" --help OUTPUT_VARIABLE help)
file(READ "${PREFIX}/share/man/man6/nocturne.6" man)
string(REGEX MATCHALL "--[a-z][a-z-]*" options "${help}")
list(REMOVE_DUPLICATES options)
foreach(option IN LISTS options)
  string(REPLACE "-" "\\-" roff "${option}")
  string(FIND "${man}" "${roff}" at)
  if(at EQUAL -1)
    fail("the man page does not describe ${option}, which --help lists")
  endif()
endforeach()
message(STATUS "installed game in ${PREFIX}: files, menu entry, AppStream, icons, man page and the menu's command all fine")
