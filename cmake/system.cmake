# Which system the build is for, asked here alone; every other CMake file
# reads the answer:
#   quimo_system     linux, windows or web: names the platform files
#                    (system_${quimo_system}.cpp) and picks the hardening,
#                    the man pages and the packages
#   quimo_machine    the processor as the downloads' names spell it
#                    (x86_64, aarch64, arm)
#   quimo_cross      ON when the programs run elsewhere than the build, so
#                    that the tests start them through the emulator
# A new system gets its branch below and its platform files beside the
# others.
if(WIN32)
  if(NOT MINGW)
    message(FATAL_ERROR "Windows builds need MinGW-w64's g++ "
      "(see cmake/toolchains/mingw-w64-x86_64.cmake)")
  endif()
  set(quimo_system windows)
elseif(CMAKE_SYSTEM_NAME STREQUAL "Linux")
  set(quimo_system linux)
elseif(CMAKE_SYSTEM_NAME STREQUAL "Emscripten")
  # The browser, for the offline page (cmake/toolchains/emscripten.cmake).
  set(quimo_system web)
else()
  message(FATAL_ERROR "quimo-cup builds for Linux, Windows and the browser "
    "(emscripten), not for "
    "${CMAKE_SYSTEM_NAME}: docs/contributing.md tells where a system plugs in")
endif()

string(TOLOWER "${CMAKE_SYSTEM_PROCESSOR}" quimo_machine)
if(quimo_system STREQUAL "web")
  set(quimo_machine wasm32)
elseif(quimo_machine STREQUAL "amd64")
  set(quimo_machine x86_64)
endif()

if(CMAKE_CROSSCOMPILING)
  set(quimo_cross ON)
else()
  set(quimo_cross OFF)
endif()
