# The packages, made in a build folder: `cpack -G DEB` for Debian.
set(CPACK_VERBATIM_VARIABLES ON)
set(CPACK_PACKAGE_NAME quimo-cup)
set(CPACK_PACKAGE_VENDOR "The quimo-cup authors")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY
  "random draw of a player and a court for the Quimo-Cup")
set(CPACK_PACKAGE_DESCRIPTION
  "quimo-cup prints a German banner, draws one player from a fixed table of
sixteen and one court surface (clay, hard court or grass) from a generator
seeded with the clock's whole seconds, announces the pairing in one German
sentence and waits for Enter.

quimo-cup-replay prints the pairing that a run started in a given second
announced, so that any draw can be checked afterwards.")
set(CPACK_RESOURCE_FILE_LICENSE ${PROJECT_SOURCE_DIR}/LICENSE)
set(CPACK_STRIP_FILES ON)

if(CMAKE_SYSTEM_NAME STREQUAL "Linux")
  include(${CMAKE_CURRENT_LIST_DIR}/package_deb.cmake)
endif()

include(CPack)
