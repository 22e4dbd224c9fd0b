# Run by cpack on each package it made, so that a package holds the same
# bytes whatever the folder, file system, user, umask, time zone or locale
# of its build. CPack takes the order of archive entries from the directory
# listing, which differs between file systems, writes the builder's uid and
# gid into a ZIP, and takes a .deb's Installed-Size from the sizes that the
# directories have on disk. Each package is written anew: entries sorted by
# name, owned by 0:0, dated SOURCE_DATE_EPOCH (which package_setup.cmake has
# set), with the modes that package_modes.cmake gave the staged files.
set(time $ENV{SOURCE_DATE_EPOCH})
if(NOT time MATCHES "^[0-9]+$")
  message(FATAL_ERROR "SOURCE_DATE_EPOCH is not set to whole seconds")
endif()

# need_tool(COMMAND PACKAGE) stops cpack, naming the Debian package, when
# COMMAND is missing.
function(need_tool command package)
  find_program(tool_${command} ${command})
  if(NOT tool_${command})
    message(FATAL_ERROR
      "${command} is missing: install the Debian package ${package}")
  endif()
endfunction()

function(run)
  execute_process(COMMAND ${ARGN} COMMAND_ERROR_IS_FATAL ANY)
endfunction()

# Files and directories 0644 and 0755 again after unpacking under the
# builder's umask, all dated SOURCE_DATE_EPOCH.
function(normalize_tree root)
  run(chmod -R u+rwX,go=rX ${root})
  run(find ${root} -exec touch -h -d @${time} {} +)
endfunction()

# The .deb, rebuilt by dpkg-deb from CPack's: dpkg-deb sorts the entries,
# takes the times from SOURCE_DATE_EPOCH and, with --root-owner-group,
# makes root own them. Installed-Size is counted as dpkg-gencontrol counts
# it: each regular file or symlink by its size in KiB rounded up, every other
# entry (the root and each directory) as 1 KiB.
function(rebuild_deb package work)
  need_tool(dpkg-deb dpkg)
  run(dpkg-deb --raw-extract ${package} ${work}/root)
  normalize_tree(${work}/root)
  file(GLOB_RECURSE entries LIST_DIRECTORIES true ${work}/root/*)
  list(FILTER entries EXCLUDE REGEX "^${work}/root/DEBIAN(/|$)")
  set(size 1)
  foreach(entry IN LISTS entries)
    if(IS_DIRECTORY ${entry} AND NOT IS_SYMLINK ${entry})
      math(EXPR size "${size} + 1")
    else()
      file(SIZE ${entry} bytes)
      math(EXPR size "${size} + (${bytes} + 1023) / 1024")
    endif()
  endforeach()
  file(READ ${work}/root/DEBIAN/control control)
  string(REGEX REPLACE "\nInstalled-Size: [0-9]+\n" "\nInstalled-Size: ${size}\n"
    control "${control}")
  file(WRITE ${work}/root/DEBIAN/control "${control}")
  run(touch -d @${time} ${work}/root/DEBIAN/control)
  run(dpkg-deb --root-owner-group -Zgzip -z9 --build ${work}/root ${package}
    OUTPUT_QUIET)
endfunction()

# A tarball, packed again by GNU tar with the same entries in byte order of
# their names; gzip -n stores no name or time, xz runs on one thread.
function(repack_tar package work compressor)
  need_tool(tar tar)
  need_tool(${compressor} ${ARGN})
  execute_process(COMMAND tar -tf ${package} OUTPUT_VARIABLE entries
    COMMAND_ERROR_IS_FATAL ANY)
  string(REGEX REPLACE "\n$" "" entries "${entries}")
  string(REPLACE "\n" ";" entries "${entries}")
  list(SORT entries COMPARE STRING)
  list(JOIN entries "\n" listing)
  file(WRITE ${work}/entries "${listing}\n")
  file(MAKE_DIRECTORY ${work}/root)
  run(tar -xf ${package} -C ${work}/root)
  normalize_tree(${work}/root)
  set(compress gzip -9 -n)
  if(compressor STREQUAL "xz")
    set(compress xz -6 -T1)
  endif()
  execute_process(
    COMMAND tar -cf - -C ${work}/root --format=gnu --no-recursion
      --owner=root:0 --group=root:0 --mtime=@${time}
      --files-from=${work}/entries
    COMMAND ${compress}
    OUTPUT_FILE ${package}
    COMMAND_ERROR_IS_FATAL ANY)
endfunction()

foreach(package IN LISTS CPACK_PACKAGE_FILES)
  set(work ${package}.sorting)
  file(REMOVE_RECURSE ${work})
  file(MAKE_DIRECTORY ${work})
  if(package MATCHES "\\.deb$")
    rebuild_deb(${package} ${work})
  elseif(package MATCHES "\\.tar\\.gz$")
    repack_tar(${package} ${work} gzip gzip)
  elseif(package MATCHES "\\.tar\\.xz$")
    repack_tar(${package} ${work} xz xz-utils)
  elseif(package MATCHES "\\.zip$")
    # strip-nondeterminism, from Debian's reproducible-builds work, sorts
    # the members, clears the uid and gid, dates them in UTC and keeps
    # 0644 and 0755 as they are.
    need_tool(strip-nondeterminism strip-nondeterminism)
    run(strip-nondeterminism --type zip --timestamp ${time} ${package})
  else()
    message(FATAL_ERROR "${package}: no way known to make it reproducible")
  endif()
  file(REMOVE_RECURSE ${work})
endforeach()
