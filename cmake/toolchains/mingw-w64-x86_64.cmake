# Cross-builds for 64-bit Windows with Debian's MinGW-w64 (package
# g++-mingw-w64-x86-64) and runs the tests under Wine (packages wine and
# wine64), for the preset windows.
include(${CMAKE_CURRENT_LIST_DIR}/require_compiler.cmake)
quimo_require_compiler(x86_64-w64-mingw32-g++-posix g++-mingw-w64-x86-64-posix)

set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)

# The POSIX thread model, which GoogleTest's threads need.
set(CMAKE_C_COMPILER x86_64-w64-mingw32-gcc-posix)
set(CMAKE_CXX_COMPILER x86_64-w64-mingw32-g++-posix)
set(CMAKE_RC_COMPILER x86_64-w64-mingw32-windres)

# Libraries and packages (GoogleTest among them) come from the cross
# toolchain's root only, never from the build machine.
set(CMAKE_FIND_ROOT_PATH /usr/x86_64-w64-mingw32)
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# Test discovery and ctest run the .exe files under Wine, whose prefix lives
# in the build folder rather than in the home folder.
set(QUIMO_CUP_WINE_PREFIX ${CMAKE_BINARY_DIR}/wine-prefix)
find_program(QUIMO_CUP_WINE wine)
if(QUIMO_CUP_WINE)
  set(CMAKE_CROSSCOMPILING_EMULATOR ${CMAKE_COMMAND} -E env
    WINEPREFIX=${QUIMO_CUP_WINE_PREFIX} WINEDEBUG=-all ${QUIMO_CUP_WINE})
else()
  set(CMAKE_CROSSCOMPILING_EMULATOR sh -c
    "echo 'wine is missing: install the Debian packages wine and wine64' >&2 && false")
endif()
