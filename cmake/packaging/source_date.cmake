# quimo_source_date(SOURCE_DIR RELEASE_EPOCH EPOCH ORIGIN) sets EPOCH to the
# time, in seconds since 1970, that the packages of the sources in
# SOURCE_DIR carry, and ORIGIN to where it comes from: SOURCE_DATE_EPOCH
# when the builder sets it; in a git checkout the time of its commit; in an
# unpacked source tarball the commit's time the tarball records in
# .source-date-epoch; else RELEASE_EPOCH, midnight UTC of the release date,
# which no release carries. Sets quimo_source_date_exact to FALSE where the
# packages cannot be the release's bytes.
function(quimo_source_date source release_epoch epoch_var origin_var)
  set(exact TRUE)
  if(DEFINED ENV{SOURCE_DATE_EPOCH})
    set(epoch $ENV{SOURCE_DATE_EPOCH})
    set(origin "SOURCE_DATE_EPOCH from the environment")
  elseif(EXISTS ${source}/.git)
    execute_process(COMMAND git -C ${source} log -1 --format=%ct
      OUTPUT_VARIABLE epoch ERROR_VARIABLE problem RESULT_VARIABLE status
      OUTPUT_STRIP_TRAILING_WHITESPACE ERROR_STRIP_TRAILING_WHITESPACE)
    if(status EQUAL 0 AND epoch MATCHES "^[0-9]+$")
      set(origin "the time of the commit checked out (git)")
    else()
      set(epoch ${release_epoch})
      set(exact FALSE)
      if(status MATCHES "^[0-9]+$")
        set(why "git cannot read its commit (${problem})")
      else()
        set(why "git is missing (install the Debian package git)")
      endif()
      set(origin "the release date: this is a git checkout, but ${why}, so \
its packages cannot be the release's bytes")
    endif()
  elseif(EXISTS ${source}/.source-date-epoch)
    file(STRINGS ${source}/.source-date-epoch epoch LIMIT_COUNT 1)
    set(origin "the commit's time recorded in the source tarball \
(.source-date-epoch)")
  else()
    set(epoch ${release_epoch})
    set(exact FALSE)
    set(origin "the release date: these sources are neither a git \
checkout nor an unpacked source tarball, so their packages cannot be the \
release's bytes")
  endif()
  set(${epoch_var} ${epoch} PARENT_SCOPE)
  set(${origin_var} ${origin} PARENT_SCOPE)
  set(quimo_source_date_exact ${exact} PARENT_SCOPE)
endfunction()
