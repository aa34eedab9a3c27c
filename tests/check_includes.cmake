# Fails when a source of the product (applets/, framework/) includes a
# header of the simulated board (sim/include) or any control header
# ("*_sim.h"): the plug-ins reach the platform only through its interfaces.
cmake_minimum_required(VERSION 3.20)
file(GLOB sim_headers RELATIVE ${SOURCE_DIR}/sim/include ${SOURCE_DIR}/sim/include/*.h)
file(GLOB_RECURSE product
  ${SOURCE_DIR}/applets/*.h ${SOURCE_DIR}/applets/*.cpp ${SOURCE_DIR}/applets/*.in
  ${SOURCE_DIR}/framework/*.h ${SOURCE_DIR}/framework/*.cpp)
set(found "")
foreach(source ${product})
  file(STRINGS ${source} lines REGEX "^[ \t]*#[ \t]*include")
  foreach(line ${lines})
    if(line MATCHES "[<\"]([^>\"]+)[>\"]")
      get_filename_component(header "${CMAKE_MATCH_1}" NAME)
      if(header IN_LIST sim_headers OR header MATCHES "_sim\\.h$")
        string(APPEND found "\n  ${source}: ${line}")
      endif()
    endif()
  endforeach()
endforeach()
list(LENGTH product count)
if(count EQUAL 0)
  message(FATAL_ERROR "no product sources under ${SOURCE_DIR}")
endif()
if(found)
  message(FATAL_ERROR "the product includes simulator headers:${found}")
endif()

