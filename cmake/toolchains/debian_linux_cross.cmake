# quimo_debian_linux_cross(TRIPLET PROCESSOR) sets up a cross build for Linux
# on PROCESSOR with Debian's g++-TRIPLET, its libraries under /usr/TRIPLET.
# A macro, so that the settings land in the toolchain file's own scope.
include(${CMAKE_CURRENT_LIST_DIR}/require_compiler.cmake)
macro(quimo_debian_linux_cross triplet processor)
  quimo_require_compiler(${triplet}-g++ g++-${triplet})

  set(CMAKE_SYSTEM_NAME Linux)
  set(CMAKE_SYSTEM_PROCESSOR ${processor})
  set(CMAKE_LIBRARY_ARCHITECTURE ${triplet})
  set(CMAKE_CXX_COMPILER ${triplet}-g++)

  set(CMAKE_FIND_ROOT_PATH /usr/${triplet})
  set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
  set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
  set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
  set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)
endmacro()
