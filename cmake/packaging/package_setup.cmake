# Read by cpack before it makes a package. Without SOURCE_DATE_EPOCH from
# the builder, every archive entry carries the time source_date.cmake
# chooses: packs of one commit are identical, from a checkout or from its
# source tarball. The source tarball gathers its files with
# source_files.cmake instead of copying the source folder.
include(${CPACK_QUIMO_CUP_PACKAGING_DIR}/source_date.cmake)
quimo_source_date(${CPACK_QUIMO_CUP_SOURCE_DIR} ${CPACK_QUIMO_CUP_RELEASE_EPOCH}
  time origin)
if(time MATCHES "^[0-9]+$")
  set(ENV{SOURCE_DATE_EPOCH} ${time})
endif()
if(CPACK_INSTALLED_DIRECTORIES)
  set(CPACK_INSTALLED_DIRECTORIES "")
  set(CPACK_INSTALL_SCRIPTS ${CPACK_QUIMO_CUP_PACKAGING_DIR}/source_files.cmake)
endif()
