# quimo_require_compiler(PROGRAM PACKAGE) stops the configure with one line
# naming the Debian package when PROGRAM is not on the PATH. It runs before
# CMake caches any tool: a folder configured once without the cross compiler
# would otherwise keep the host's strip and ar after the compiler came.
function(quimo_require_compiler program package)
  string(REPLACE ":" ";" path_folders "$ENV{PATH}")
  foreach(folder IN LISTS path_folders)
    if(NOT IS_DIRECTORY "${folder}/${program}" AND EXISTS "${folder}/${program}")
      return()
    endif()
  endforeach()
  # The leading space keeps CMake from wrapping the line.
  message(FATAL_ERROR
    " ${program} is missing: install the Debian package ${package}")
endfunction()
