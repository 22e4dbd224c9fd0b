# Cross-builds for 64-bit ARM Linux (a Raspberry Pi, say) with Debian's
# g++-aarch64-linux-gnu, for the preset aarch64. ctest runs everything under
# qemu-user (package qemu-user-static).
include(${CMAKE_CURRENT_LIST_DIR}/debian_linux_cross.cmake)
quimo_debian_linux_cross(aarch64-linux-gnu aarch64)

# The test programs link the C++ runtime dynamically: -L shows qemu where the
# arm64 loader and libraries lie.
find_program(QUIMO_CUP_QEMU qemu-aarch64-static)
if(QUIMO_CUP_QEMU)
  set(CMAKE_CROSSCOMPILING_EMULATOR ${QUIMO_CUP_QEMU} -L /usr/aarch64-linux-gnu)
endif()
