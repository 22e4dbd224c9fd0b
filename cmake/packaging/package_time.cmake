# Read by cpack before it packs. Without SOURCE_DATE_EPOCH from the builder,
# the time of every archive entry is that of the commit built, or the
# release date in a tree without git: packs of one commit are identical.
if(NOT DEFINED ENV{SOURCE_DATE_EPOCH})
  set(time ${CPACK_QUIMO_CUP_RELEASE_EPOCH})
  if(EXISTS ${CPACK_QUIMO_CUP_SOURCE_DIR}/.git)
    execute_process(
      COMMAND git -C ${CPACK_QUIMO_CUP_SOURCE_DIR} log -1 --format=%ct
      OUTPUT_VARIABLE commit_time OUTPUT_STRIP_TRAILING_WHITESPACE
      ERROR_QUIET)
    if(commit_time MATCHES "^[0-9]+$")
      set(time ${commit_time})
    endif()
  endif()
  if(time MATCHES "^[0-9]+$")
    set(ENV{SOURCE_DATE_EPOCH} ${time})
  endif()
endif()
