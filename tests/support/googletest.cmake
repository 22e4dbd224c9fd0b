# Uses an installed GoogleTest, else builds one from Debian's sources (package
# googletest) for the tests alone. Sets quimo_gtest_found.
find_package(GTest QUIET)
set(quimo_gtest_sources /usr/src/googletest CACHE PATH
  "GoogleTest sources to build when no GoogleTest is installed")
if(GTest_FOUND)
  set(quimo_gtest_found TRUE)
elseif(EXISTS ${quimo_gtest_sources}/CMakeLists.txt)
  set(BUILD_GMOCK OFF CACHE BOOL "" FORCE)
  set(INSTALL_GTEST OFF CACHE BOOL "" FORCE)
  # GoogleTest's older policy settings would otherwise warn about the
  # project's interprocedural optimisation.
  set(CMAKE_POLICY_DEFAULT_CMP0069 NEW)
  # Its own Python tests are not built, so the search for Python, which
  # reports a miss, is left out.
  set(CMAKE_DISABLE_FIND_PACKAGE_Python ON)
  set(CMAKE_DISABLE_FIND_PACKAGE_PythonInterp ON)
  add_subdirectory(${quimo_gtest_sources} ${PROJECT_BINARY_DIR}/googletest
    EXCLUDE_FROM_ALL)
  # Not our code: built plainly, warnings never errors, and quiet about
  # MinGW's lack of symbol visibility.
  set_target_properties(gtest gtest_main PROPERTIES
    INTERPROCEDURAL_OPTIMIZATION_RELEASE OFF COMPILE_WARNING_AS_ERROR OFF)
  if(quimo_system STREQUAL "windows")
    target_compile_options(gtest PRIVATE -Wno-attributes)
    target_compile_options(gtest_main PRIVATE -Wno-attributes)
  endif()
  set(quimo_gtest_found TRUE)
else()
  message(NOTICE "GoogleTest not found: the tests need the Debian package "
    "googletest; ctest will fail until it is installed")
  set(quimo_gtest_found FALSE)
endif()
