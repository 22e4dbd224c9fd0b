# Cross-builds for 64-bit Windows with Debian's MinGW-w64 (package
# g++-mingw-w64-x86-64-posix) and runs the tests under Wine (packages wine and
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
# Wine runs without address randomisation (setarch -R): about one start in
# a thousand under load failed with "failed to map the shared user data",
# where Linux had put something at the one address Windows reserves for it.
find_program(QUIMO_CUP_WINE wine)
find_program(QUIMO_CUP_SETARCH setarch)
if(QUIMO_CUP_WINE AND QUIMO_CUP_SETARCH)
  set(CMAKE_CROSSCOMPILING_EMULATOR ${CMAKE_COMMAND} -E env
    WINEPREFIX=${QUIMO_CUP_WINE_PREFIX} WINEDEBUG=-all
    ${QUIMO_CUP_SETARCH} -R ${QUIMO_CUP_WINE})
elseif(QUIMO_CUP_WINE)
  set(CMAKE_CROSSCOMPILING_EMULATOR sh -c
    "echo 'setarch is missing: install the Debian package util-linux' >&2 && false")
else()
  set(CMAKE_CROSSCOMPILING_EMULATOR sh -c
    "echo 'wine is missing: install the Debian packages wine and wine64' >&2 && false")
endif()
