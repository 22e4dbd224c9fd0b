# cmake -P release.cmake: builds every download of the committed tree into
# dist/ and writes dist/SHA256SUMS over them. Each build is a workflow
# preset of CMakePresets.json (configure, build, test, package), run in a
# clean export of HEAD in build-release/, so that what is not committed
# stays out; the workflow presets that list downloads (in their vendor
# field "quimo-cup") are the release's, in their order there. Nothing is
# installed. In a tree without git (an unpacked source tarball) the files
# its .source-files lists are built, dated by SOURCE_DATE_EPOCH or else by
# the commit's time in its .source-date-epoch.
#
# -Drelease_mode=MODE before -P does less:
#   plan       checks the tools (naming those missing without stopping),
#              exports the tree (into release_work where given) and prints
#              each file the release would put into dist/, building nothing
#   workflows  prints every workflow preset, one a line
#   made       fails unless the build folder of the workflow preset
#              release_preset, in this tree, holds the downloads it lists
#   steps      prints the build folder of the workflow preset release_preset,
#              then each of its steps as TYPE NAME, one a line
cmake_minimum_required(VERSION 3.25)

set(root ${CMAKE_CURRENT_LIST_DIR})
set(work ${root}/build-release)
if(DEFINED release_work)
  set(work ${release_work})
endif()
set(dist ${root}/dist)

file(READ ${root}/CMakeLists.txt top)
if(NOT top MATCHES "project\\(quimo-cup VERSION ([0-9.]+)")
  message(FATAL_ERROR "CMakeLists.txt names no version in project()")
endif()
set(version ${CMAKE_MATCH_1})
set(source ${work}/quimo-cup-${version})

# presets(JSON_FILE): reads the presets into preset_json; sets workflows to
# the names of all workflow presets and presets to those of the release.
function(presets file)
  file(READ ${file} json)
  set(preset_json "${json}" PARENT_SCOPE)
  string(JSON count LENGTH "${json}" workflowPresets)
  math(EXPR last "${count} - 1")
  set(all "")
  set(release "")
  foreach(index RANGE ${last})
    string(JSON name GET "${json}" workflowPresets ${index} name)
    list(APPEND all ${name})
    string(JSON made ERROR_VARIABLE none GET "${json}" workflowPresets
      ${index} vendor quimo-cup downloads)
    if(NOT none)
      list(APPEND release ${name})
    endif()
  endforeach()
  set(workflows ${all} PARENT_SCOPE)
  set(presets ${release} PARENT_SCOPE)
endfunction()

# downloads(PRESET OUT): the names of the files the workflow preset makes.
function(downloads preset out)
  string(JSON count LENGTH "${preset_json}" workflowPresets)
  math(EXPR last "${count} - 1")
  set(names "")
  foreach(index RANGE ${last})
    string(JSON name GET "${preset_json}" workflowPresets ${index} name)
    if(name STREQUAL preset)
      string(JSON made ERROR_VARIABLE none LENGTH "${preset_json}"
        workflowPresets ${index} vendor quimo-cup downloads)
      if(NOT none AND made GREATER 0)
        math(EXPR made "${made} - 1")
        foreach(entry RANGE ${made})
          string(JSON file GET "${preset_json}" workflowPresets ${index}
            vendor quimo-cup downloads ${entry})
          string(REPLACE "@PROJECT_VERSION@" "${version}" file "${file}")
          list(APPEND names ${file})
        endforeach()
      endif()
    endif()
  endforeach()
  set(${out} ${names} PARENT_SCOPE)
endfunction()

# binary_dir(PRESET SOURCE OUT): the build folder the configure preset names
# in the tree SOURCE; each names its own, so that no inheritance needs
# following here.
function(binary_dir preset tree out)
  string(JSON count LENGTH "${preset_json}" configurePresets)
  math(EXPR last "${count} - 1")
  foreach(index RANGE ${last})
    string(JSON name GET "${preset_json}" configurePresets ${index} name)
    if(name STREQUAL preset)
      string(JSON dir ERROR_VARIABLE no_dir GET "${preset_json}"
        configurePresets ${index} binaryDir)
      if(no_dir)
        message(FATAL_ERROR "CMakePresets.json: ${preset} names no binaryDir")
      endif()
      string(REPLACE "\${sourceDir}" "${tree}" dir "${dir}")
      set(${out} ${dir} PARENT_SCOPE)
      return()
    endif()
  endforeach()
  message(FATAL_ERROR "CMakePresets.json: no configure preset ${preset}")
endfunction()

function(print)
  execute_process(COMMAND ${CMAKE_COMMAND} -E echo "${ARGN}")
endfunction()

if(NOT DEFINED release_mode)
  set(release_mode release)
endif()
if(release_mode STREQUAL "workflows")
  presets(${root}/CMakePresets.json)
  foreach(name IN LISTS workflows)
    print(${name})
  endforeach()
  return()
elseif(release_mode STREQUAL "made")
  presets(${root}/CMakePresets.json)
  binary_dir(${release_preset} ${root} build)
  downloads(${release_preset} names)
  foreach(name IN LISTS names)
    if(NOT EXISTS ${build}/${name})
      message(FATAL_ERROR "The workflow ${release_preset} made no ${name} in "
        "${build}, which CMakePresets.json lists")
    endif()
    print("${release_preset} made ${name}")
  endforeach()
  return()
elseif(release_mode STREQUAL "steps")
  presets(${root}/CMakePresets.json)
  binary_dir(${release_preset} ${root} build)
  print(${build})
  string(JSON count LENGTH "${preset_json}" workflowPresets)
  math(EXPR last "${count} - 1")
  foreach(index RANGE ${last})
    string(JSON name GET "${preset_json}" workflowPresets ${index} name)
    if(name STREQUAL release_preset)
      string(JSON steps LENGTH "${preset_json}" workflowPresets ${index} steps)
      math(EXPR steps "${steps} - 1")
      foreach(step RANGE ${steps})
        string(JSON type GET "${preset_json}" workflowPresets ${index} steps
          ${step} type)
        string(JSON name GET "${preset_json}" workflowPresets ${index} steps
          ${step} name)
        print("${type} ${name}")
      endforeach()
    endif()
  endforeach()
  return()
elseif(NOT release_mode MATCHES "^(release|plan)$")
  message(FATAL_ERROR "release_mode is plan, workflows, made or steps, not "
    "${release_mode}")
endif()

# Every tool a build or its tests need, with the Debian package that brings
# it; all that are missing are named at once, before anything is built.
set(tools
  "default static: g++ g++ cmake cmake cpack cmake ctest cmake"
  "default static: readelf binutils groff groff-base gzip gzip"
  "default: dpkg-deb dpkg dpkg-shlibdeps dpkg-dev file file xz xz-utils"
  "default: setpriv util-linux unshare util-linux"
  "aarch64: aarch64-linux-gnu-g++ g++-aarch64-linux-gnu"
  "aarch64: qemu-aarch64-static qemu-user-static"
  "arm: arm-linux-gnueabi-g++ g++-arm-linux-gnueabi"
  "arm: qemu-arm-static qemu-user-static"
  "windows: x86_64-w64-mingw32-g++-posix g++-mingw-w64-x86-64-posix"
  "windows: wine wine /usr/lib/wine/wine64 wine64 wineserver wine unzip unzip"
  "windows: strip-nondeterminism strip-nondeterminism"
  "web: em++ emscripten node nodejs chromium chromium firefox-esr firefox-esr"
  "web: WebKitWebDriver webkit2gtk-driver Xvfb xvfb ip iproute2 npm npm unzip unzip")
set(missing "")
foreach(line IN LISTS tools)
  string(REGEX REPLACE "^([a-z0-9 ]+): (.*)$" "\\1;\\2" parts "${line}")
  list(GET parts 0 builds)
  list(GET parts 1 pairs)
  string(REPLACE " " ";" pairs "${pairs}")
  while(pairs)
    list(POP_FRONT pairs program package)
    find_program(found_${program} ${program} NO_CACHE)
    if(NOT found_${program})
      string(APPEND missing
        "\n  ${program} (for ${builds}): install the Debian package ${package}")
    endif()
  endwhile()
endforeach()
if(NOT EXISTS /usr/share/nodejs/acorn/package.json)
  string(APPEND missing "\n  acorn for node (for web): install the Debian "
    "package node-acorn")
endif()
if(NOT EXISTS /usr/src/googletest/CMakeLists.txt)
  string(APPEND missing "\n  GoogleTest's sources in /usr/src/googletest (for"
    " the tests of every build): install the Debian package googletest")
endif()
# A git checkout is exported with git, even to plan: without it nothing
# more can be done.
set(have_git FALSE)
if(EXISTS ${root}/.git)
  set(have_git TRUE)
  find_program(found_git git NO_CACHE)
  if(NOT found_git)
    message(FATAL_ERROR "This is a git checkout, and the release exports "
      "its committed tree with git, which is missing: install the Debian "
      "package git")
  endif()
endif()
if(missing AND release_mode STREQUAL "plan")
  message(WARNING "A release could not be built here; missing:${missing}")
elseif(missing)
  message(FATAL_ERROR "The release cannot be built; missing:${missing}")
else()
  message(STATUS "Every tool of the release is installed")
endif()

function(run)
  execute_process(COMMAND ${ARGN} COMMAND_ERROR_IS_FATAL ANY)
endfunction()

file(REMOVE_RECURSE ${work})
file(MAKE_DIRECTORY ${work})
if(release_mode STREQUAL "release")
  file(REMOVE_RECURSE ${dist})
  file(MAKE_DIRECTORY ${dist})
endif()
if(have_git)
  execute_process(COMMAND git -C ${root} status --porcelain
    --untracked-files=no OUTPUT_VARIABLE changes COMMAND_ERROR_IS_FATAL ANY)
  if(changes)
    message(WARNING "Uncommitted changes are left out of the release:\n"
      "${changes}")
  endif()
  execute_process(COMMAND git -C ${root} log -1 --format=%H%n%ct
    OUTPUT_VARIABLE head OUTPUT_STRIP_TRAILING_WHITESPACE
    COMMAND_ERROR_IS_FATAL ANY)
  string(REPLACE "\n" ";" head "${head}")
  list(GET head 0 commit)
  list(GET head 1 commit_time)
  run(git -C ${root} archive --format=tar --prefix=quimo-cup-${version}/
    -o ${work}/source.tar ${commit})
  run(${CMAKE_COMMAND} -E tar xf source.tar WORKING_DIRECTORY ${work})
  # The export has no git: the commit's files and time, as a source tarball
  # records them, tell its build what the source tarball holds and when.
  run(git -C ${root} -c core.quotePath=off ls-tree -r --name-only ${commit}
    OUTPUT_FILE ${source}/.source-files)
  file(WRITE ${source}/.source-date-epoch "${commit_time}\n")
  message(STATUS "Exported commit ${commit} to ${source}")
else()
  file(TIMESTAMP ${root}/CMakeLists.txt commit_time "%s" UTC)
  file(GLOB entries LIST_DIRECTORIES true RELATIVE ${root} ${root}/* ${root}/.*)
  list(FILTER entries EXCLUDE REGEX "^(build.*|dist|\\.|\\.\\.)$")
  # An unpacked source tarball names its files and their commit's time.
  if(EXISTS ${root}/.source-files)
    file(STRINGS ${root}/.source-files entries)
    list(APPEND entries .source-files .source-date-epoch)
    file(STRINGS ${root}/.source-date-epoch commit_time LIMIT_COUNT 1)
  endif()
  foreach(entry IN LISTS entries)
    get_filename_component(folder ${entry} DIRECTORY)
    file(COPY ${root}/${entry} DESTINATION ${source}/${folder})
  endforeach()
  message(STATUS "Copied the tree ${root} (no git) to ${source}")
endif()
if(NOT DEFINED ENV{SOURCE_DATE_EPOCH})
  set(ENV{SOURCE_DATE_EPOCH} ${commit_time})
endif()
message(STATUS "Archive times: SOURCE_DATE_EPOCH=$ENV{SOURCE_DATE_EPOCH}")
if(NOT DEFINED ENV{CMAKE_BUILD_PARALLEL_LEVEL})
  cmake_host_system_information(RESULT cores QUERY NUMBER_OF_LOGICAL_CORES)
  set(ENV{CMAKE_BUILD_PARALLEL_LEVEL} ${cores})
endif()

presets(${source}/CMakePresets.json)
if(release_mode STREQUAL "plan")
  foreach(preset IN LISTS presets)
    downloads(${preset} names)
    foreach(name IN LISTS names)
      print("${dist}/${name} (${preset})")
    endforeach()
  endforeach()
  print("${dist}/SHA256SUMS")
  return()
endif()

set(downloads "")
foreach(preset IN LISTS presets)
  binary_dir(${preset} ${source} build)
  set(log ${work}/${preset}.log)
  message(STATUS "${preset}: configure, build, test, package in ${build} "
    "(log: ${log})")
  # Wine's server for the Windows tests is started once and stopped after,
  # with its prefix in the build folder, as CI does.
  if(preset STREQUAL "windows")
    set(ENV{WINEPREFIX} ${build}/wine-prefix)
    set(ENV{WINEDEBUG} -all)
    file(MAKE_DIRECTORY ${build})
    run(sh ${source}/tests/support/wine_server.sh start $ENV{WINEPREFIX})
  endif()
  execute_process(COMMAND ${CMAKE_COMMAND} --workflow --preset ${preset}
    WORKING_DIRECTORY ${source} OUTPUT_FILE ${log} ERROR_FILE ${log}
    RESULT_VARIABLE status)
  if(preset STREQUAL "windows")
    execute_process(COMMAND sh ${source}/tests/support/wine_server.sh stop
      $ENV{WINEPREFIX})
    unset(ENV{WINEPREFIX})
  endif()
  if(NOT status EQUAL 0)
    file(STRINGS ${log} lines)
    list(LENGTH lines count)
    math(EXPR from "${count} - 40")
    if(from LESS 0)
      set(from 0)
    endif()
    list(SUBLIST lines ${from} 40 tail)
    list(JOIN tail "\n" tail)
    message(FATAL_ERROR "${preset} failed (${status}); the end of ${log}:\n"
      "${tail}")
  endif()
  downloads(${preset} names)
  foreach(name IN LISTS names)
    if(NOT EXISTS ${build}/${name})
      message(FATAL_ERROR "${preset} made no ${name} in ${build}")
    endif()
    list(APPEND downloads ${build}/${name})
  endforeach()
endforeach()

set(names "")
foreach(download IN LISTS downloads)
  get_filename_component(name ${download} NAME)
  if(name IN_LIST names)
    message(FATAL_ERROR "Two builds made ${name}")
  endif()
  file(COPY_FILE ${download} ${dist}/${name})
  list(APPEND names ${name})
endforeach()
list(SORT names)
set(sums "")
foreach(name IN LISTS names)
  file(SHA256 ${dist}/${name} sum)
  string(APPEND sums "${sum}  ${name}\n")
  message(STATUS "Made ${dist}/${name}")
endforeach()
file(WRITE ${dist}/SHA256SUMS "${sums}")
message(STATUS "Made ${dist}/SHA256SUMS")
