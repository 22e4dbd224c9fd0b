# The portable tarball of a static build, made with `cpack -G TGZ`: one
# folder holding both programs, their plain man pages, README and LICENSE.
# Its README is its own: it tells of this folder and leads only to what the
# tarball holds.
configure_file(${PROJECT_SOURCE_DIR}/cmake/package_contents/portable/README.md
  ${PROJECT_BINARY_DIR}/portable/README.md @ONLY)
install(FILES ${PROJECT_BINARY_DIR}/portable/README.md DESTINATION .
  COMPONENT portable EXCLUDE_FROM_ALL)
install(FILES ${PROJECT_SOURCE_DIR}/LICENSE DESTINATION .
  COMPONENT portable EXCLUDE_FROM_ALL)

set(CPACK_GENERATOR TGZ)
# Also the tarball test's: CPack's module leaves the source tarball's name
# in CPACK_PACKAGE_FILE_NAME.
set(quimo_tarball_name
  ${CPACK_PACKAGE_NAME}-${PROJECT_VERSION}-${quimo_system}-${quimo_machine})
set(CPACK_PACKAGE_FILE_NAME ${quimo_tarball_name})
set(CPACK_ARCHIVE_COMPONENT_INSTALL ON)
set(CPACK_COMPONENTS_ALL portable)
set(CPACK_COMPONENTS_GROUPING ALL_COMPONENTS_IN_ONE)
set(CPACK_COMPONENT_INCLUDE_TOPLEVEL_DIRECTORY ON)
