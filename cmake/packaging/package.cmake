# The packages, made in a build folder: `cpack -G DEB` for Debian and
# `cpack --config CPackSourceConfig.cmake` for the source tarball.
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

quimo-cup-replay prints the pairing that a run seeded in a given second
announced, so that any draw can be checked afterwards, and counts how often
each pairing comes up over a range of seconds.")
set(CPACK_RESOURCE_FILE_LICENSE ${PROJECT_SOURCE_DIR}/LICENSE)
set(CPACK_STRIP_FILES ON)

# Archive times: see source_date.cmake, which the configure asks too, to
# say where they will come from. Modes do not depend on the builder's
# umask; entries, owners and sizes do not depend on the builder's file
# system or user.
execute_process(
  COMMAND date -u -d ${QUIMO_CUP_RELEASE_DATE} +%s
  OUTPUT_VARIABLE CPACK_QUIMO_CUP_RELEASE_EPOCH
  OUTPUT_STRIP_TRAILING_WHITESPACE ERROR_QUIET)
set(CPACK_QUIMO_CUP_SOURCE_DIR ${PROJECT_SOURCE_DIR})
set(CPACK_QUIMO_CUP_PACKAGING_DIR ${CMAKE_CURRENT_LIST_DIR})
set(CPACK_PROJECT_CONFIG_FILE ${CMAKE_CURRENT_LIST_DIR}/package_setup.cmake)
set(CPACK_PRE_BUILD_SCRIPTS ${CMAKE_CURRENT_LIST_DIR}/package_modes.cmake)
set(CPACK_POST_BUILD_SCRIPTS ${CMAKE_CURRENT_LIST_DIR}/package_sorted.cmake)
include(${CMAKE_CURRENT_LIST_DIR}/source_date.cmake)
quimo_source_date(${PROJECT_SOURCE_DIR} "${CPACK_QUIMO_CUP_RELEASE_EPOCH}"
  package_time package_time_origin)
execute_process(COMMAND date -u -d @${package_time} "+%Y-%m-%d %H:%M:%S UTC"
  OUTPUT_VARIABLE package_date OUTPUT_STRIP_TRAILING_WHITESPACE ERROR_QUIET)
set(package_date "Packages dated ${package_date} (${package_time}): \
${package_time_origin}")
# One line, also where the packages cannot be the release's bytes: it says
# what is missing and what that costs, and nothing else is wrong.
message(STATUS "${package_date}")

# The source tarball holds the project's files alone (source_files.cmake
# gathers them), with the list of them and their time.
set(CPACK_SOURCE_GENERATOR TXZ)
set(CPACK_SOURCE_PACKAGE_FILE_NAME ${CPACK_PACKAGE_NAME}-${PROJECT_VERSION})

if(quimo_system STREQUAL "linux")
  include(${CMAKE_CURRENT_LIST_DIR}/package_deb.cmake)
endif()
if(quimo_system STREQUAL "windows")
  include(${CMAKE_CURRENT_LIST_DIR}/package_zip.cmake)
endif()

# A static build makes the portable tarball instead.
if(QUIMO_CUP_STATIC)
  include(${CMAKE_CURRENT_LIST_DIR}/package_tgz.cmake)
endif()

include(CPack)
