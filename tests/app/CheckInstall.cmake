# Installs the build into a staging folder (DESTDIR) under the prefix /usr and checks that a desktop
# finds the program there: the program, its desktop entry and the icon the entry names.
#   cmake -DBUILD_DIR=<build> -DSTAGE=<empty folder to use> -P CheckInstall.cmake
cmake_minimum_required(VERSION 3.25)
file(REMOVE_RECURSE ${STAGE})
execute_process(
  COMMAND ${CMAKE_COMMAND} -E env DESTDIR=${STAGE} ${CMAKE_COMMAND} --install ${BUILD_DIR} --prefix /usr
  RESULT_VARIABLE result OUTPUT_QUIET)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "cmake --install failed: ${result}")
endif()

set(root ${STAGE}/usr)
if(NOT EXISTS ${root}/bin/chanwise OR IS_DIRECTORY ${root}/bin/chanwise)
  message(FATAL_ERROR "the program is not in bin/")
endif()
execute_process(COMMAND test -x ${root}/bin/chanwise RESULT_VARIABLE result)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "bin/chanwise is not executable")
endif()

set(entry ${root}/share/applications/chanwise.desktop)
file(STRINGS ${entry} lines)
foreach(line "[Desktop Entry]" "Type=Application" "Name=Chanwise" "Exec=chanwise %f" "Icon=chanwise")
  if(NOT line IN_LIST lines)
    message(FATAL_ERROR "the desktop entry lacks the line ${line}")
  endif()
endforeach()
find_program(validate desktop-file-validate REQUIRED) # desktop-file-utils
execute_process(COMMAND ${validate} ${entry} RESULT_VARIABLE result)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "desktop-file-validate finds fault with the desktop entry")
endif()

foreach(size 16 48 256)
  set(icon ${root}/share/icons/hicolor/${size}x${size}/apps/chanwise.png)
  if(NOT EXISTS ${icon})
    message(FATAL_ERROR "no ${size}x${size} icon")
  endif()
  file(READ ${icon} signature LIMIT 8 HEX)
  if(NOT signature STREQUAL "89504e470d0a1a0a")
    message(FATAL_ERROR "${icon} is not a PNG file")
  endif()
endforeach()
