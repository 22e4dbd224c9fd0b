# Cross-builds for 32-bit ARM Linux, every Raspberry Pi down to the Pi 1 and
# the Pi Zero, with Debian's armel compiler (ARMv5TE, EABI, soft-float; the
# programs use no floating point), for the preset arm. ctest runs everything
# under qemu-user (package qemu-user-static).
include(${CMAKE_CURRENT_LIST_DIR}/debian_linux_cross.cmake)
quimo_debian_linux_cross(arm-linux-gnueabi arm)

# The ARM1176 is the processor of the Pi 1 and the Pi Zero, the oldest the
# programs must run on. The test programs link the C++ runtime dynamically:
# -L shows qemu where the armel loader and libraries lie.
find_program(QUIMO_CUP_QEMU qemu-arm-static)
if(QUIMO_CUP_QEMU)
  set(CMAKE_CROSSCOMPILING_EMULATOR ${QUIMO_CUP_QEMU} -cpu arm1176
    -L /usr/arm-linux-gnueabi)
endif()
