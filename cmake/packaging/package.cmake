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

# Archive times come from SOURCE_DATE_EPOCH, else from the commit, else from
# the release date (where date(1) gives its epoch); modes do not depend on
# the builder's umask; entries, owners and sizes do not depend on the
# builder's file system or user.
execute_process(
  COMMAND date -u -d ${QUIMO_CUP_RELEASE_DATE} +%s
  OUTPUT_VARIABLE CPACK_QUIMO_CUP_RELEASE_EPOCH
  OUTPUT_STRIP_TRAILING_WHITESPACE ERROR_QUIET)
set(CPACK_QUIMO_CUP_SOURCE_DIR ${PROJECT_SOURCE_DIR})
set(CPACK_PROJECT_CONFIG_FILE ${CMAKE_CURRENT_LIST_DIR}/package_time.cmake)
set(CPACK_PRE_BUILD_SCRIPTS ${CMAKE_CURRENT_LIST_DIR}/package_modes.cmake)
set(CPACK_POST_BUILD_SCRIPTS ${CMAKE_CURRENT_LIST_DIR}/package_sorted.cmake)

# The source tarball holds the sources only: no git data, no build folders,
# no downloads made by release.cmake.
set(CPACK_SOURCE_GENERATOR TXZ)
set(CPACK_SOURCE_PACKAGE_FILE_NAME ${CPACK_PACKAGE_NAME}-${PROJECT_VERSION})
function(quimo_path_pattern path out)
  string(REGEX REPLACE "([][+.*()^$?|\\\\])" "\\\\\\1" pattern "${path}")
  set(${out} "^${pattern}" PARENT_SCOPE)
endfunction()
quimo_path_pattern(${PROJECT_SOURCE_DIR} source_pattern)
quimo_path_pattern(${PROJECT_BINARY_DIR} binary_pattern)
set(CPACK_SOURCE_IGNORE_FILES
  "${source_pattern}/\\.git(/|$)"
  "${source_pattern}/build[^/]*/"
  "${source_pattern}/dist/"
  "${binary_pattern}/"
  "~$")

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
