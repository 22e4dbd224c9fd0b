# Cross-builds for 64-bit ARM Linux (a Raspberry Pi, say) with Debian's
# g++-aarch64-linux-gnu, for the preset aarch64. ctest runs everything under
# qemu-user (package qemu-user-static).
include(${CMAKE_CURRENT_LIST_DIR}/require_compiler.cmake)
quimo_require_compiler(aarch64-linux-gnu-g++ g++-aarch64-linux-gnu)

set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_SYSTEM_PROCESSOR aarch64)
set(CMAKE_LIBRARY_ARCHITECTURE aarch64-linux-gnu)
set(CMAKE_CXX_COMPILER aarch64-linux-gnu-g++)

set(CMAKE_FIND_ROOT_PATH /usr/aarch64-linux-gnu)
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# The test programs link the C++ runtime dynamically: -L shows qemu where the
# arm64 loader and libraries lie.
find_program(QUIMO_CUP_QEMU qemu-aarch64-static)
if(QUIMO_CUP_QEMU)
  set(CMAKE_CROSSCOMPILING_EMULATOR ${QUIMO_CUP_QEMU} -L /usr/aarch64-linux-gnu)
endif()
