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
  add_subdirectory(${quimo_gtest_sources} ${PROJECT_BINARY_DIR}/googletest
    EXCLUDE_FROM_ALL)
  set(quimo_gtest_found TRUE)
else()
  message(NOTICE "GoogleTest not found: the tests need the Debian package "
    "libgtest-dev (or googletest); ctest will fail until it is installed")
  set(quimo_gtest_found FALSE)
endif()
