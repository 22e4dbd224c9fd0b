# quimo_require_compiler(PROGRAM PACKAGE) stops the configure with one line
# naming the Debian package when PROGRAM is not on the PATH. It runs before
# CMake caches any tool: a folder configured once without the cross compiler
# would otherwise keep the host's strip and ar after the compiler came.
function(quimo_require_compiler program package)
  # The PATH alone, and nothing cached, so that the next configure looks
  # again.
  find_program(quimo_compiler ${program} NO_CACHE NO_DEFAULT_PATH PATHS ENV PATH)
  if(NOT quimo_compiler)
    # The leading space keeps CMake from wrapping the line.
    message(FATAL_ERROR
      " ${program} is missing: install the Debian package ${package}")
  endif()
endfunction()
