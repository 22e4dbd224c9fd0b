# Run by cpack on each package it made. CPack gives the three members of a
# .deb (an ar archive) the modes of its temporary files, which follow the
# builder's umask; this writes 0644 into their headers, as dpkg-deb does.
foreach(package IN LISTS CPACK_PACKAGE_FILES)
  if(NOT package MATCHES "\\.deb$")
    continue()
  endif()
  set(mode_file ${package}.mode)
  file(WRITE ${mode_file} "100644  ")
  file(SIZE ${package} package_size)
  # Each member: a 60-byte header (mode at 40, size at 48), then its data,
  # padded to an even length; the first follows the 8-byte "!<arch>\n".
  set(offset 8)
  while(offset LESS package_size)
    file(READ ${package} header OFFSET ${offset} LIMIT 60)
    string(SUBSTRING "${header}" 48 10 member_size)
    string(STRIP "${member_size}" member_size)
    math(EXPR mode_offset "${offset} + 40")
    execute_process(
      COMMAND dd of=${package} bs=1 seek=${mode_offset} conv=notrunc
      INPUT_FILE ${mode_file} OUTPUT_QUIET ERROR_QUIET
      COMMAND_ERROR_IS_FATAL ANY)
    math(EXPR offset "${offset} + 60 + ${member_size} + ${member_size} % 2")
  endwhile()
  file(REMOVE ${mode_file})
endforeach()
