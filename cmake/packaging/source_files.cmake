# Run by cpack to gather the source tarball: exactly the project's files,
# whatever else lies in the source folder (build folders of any name, dh's
# obj-*, downloads). In a git checkout those are the files git tracks; in an
# unpacked source tarball, those its .source-files lists. The tarball
# carries that list and its time (.source-date-epoch), so that the tarball
# made again from it holds the same files and is dated the same.
set(source ${CPACK_QUIMO_CUP_SOURCE_DIR})
set(staging ${CMAKE_INSTALL_PREFIX})
if(EXISTS ${source}/.git)
  execute_process(COMMAND git -C ${source} -c core.quotePath=off ls-files
    OUTPUT_VARIABLE files ERROR_VARIABLE problem RESULT_VARIABLE status)
  if(NOT status EQUAL 0)
    if(NOT status MATCHES "^[0-9]+$")
      set(problem "git is missing: install the Debian package git")
    endif()
    message(FATAL_ERROR "The source tarball holds the files git tracks, "
      "but ${problem}")
  endif()
  string(REGEX REPLACE "\n$" "" files "${files}")
  string(REPLACE "\n" ";" files "${files}")
elseif(EXISTS ${source}/.source-files)
  file(STRINGS ${source}/.source-files files)
else()
  message(FATAL_ERROR "${source} is neither a git checkout nor an unpacked "
    "source tarball (with .source-files): which of its files are the "
    "project's is unknown")
endif()
list(SORT files COMPARE STRING)

set(missing "")
foreach(file IN LISTS files)
  if(file MATCHES "^\"|(^|/)\\.\\.?(/|$)")
    message(FATAL_ERROR "The source tarball cannot hold the file ${file}")
  endif()
  if(NOT EXISTS ${source}/${file} AND NOT IS_SYMLINK ${source}/${file})
    string(APPEND missing "\n  ${file}")
    continue()
  endif()
  get_filename_component(folder ${file} DIRECTORY)
  file(COPY ${source}/${file} DESTINATION ${staging}/${folder})
endforeach()
if(missing)
  message(FATAL_ERROR "Files of the project are missing from ${source}:"
    "${missing}")
endif()
list(JOIN files "\n" listing)
file(WRITE ${staging}/.source-files "${listing}\n")
file(WRITE ${staging}/.source-date-epoch "$ENV{SOURCE_DATE_EPOCH}\n")
