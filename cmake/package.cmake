# The Debian package, made from a build folder with `cpack -G DEB`; on
# Windows a ZIP instead.
if(WIN32)
  include(${CMAKE_CURRENT_LIST_DIR}/package_zip.cmake)
else()
  set(CPACK_GENERATOR DEB)
endif()
set(CPACK_PACKAGE_NAME quimo-cup)
set(CPACK_PACKAGE_VENDOR "Quimo-Cup")
set(CPACK_PACKAGE_CONTACT "Quimo-Cup maintainers <quimo-cup@example.org>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY
  "random draw of a player and a court for the Quimo-Cup")
set(CPACK_PACKAGE_DESCRIPTION
  "quimo-cup prints a German banner, draws one player from a fixed table of
sixteen and one court surface (clay, hard court or grass) from a generator
seeded with the clock's whole seconds, announces the pairing in one German
sentence and waits for Enter. A run is reproducible from the second it
started in.")
set(CPACK_STRIP_FILES ON)
set(CPACK_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS
  OWNER_READ OWNER_WRITE OWNER_EXECUTE
  GROUP_READ GROUP_EXECUTE
  WORLD_READ WORLD_EXECUTE)

set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)

# A static build makes the portable tarball instead.
if(QUIMO_CUP_STATIC)
  include(${CMAKE_CURRENT_LIST_DIR}/package_tgz.cmake)
endif()

include(CPack)
