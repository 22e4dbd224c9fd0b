# Builds the offline page for the browser with Debian's emscripten (package
# emscripten), for the preset web. The package's own prebuilt system
# libraries serve: nothing is built into its cache.
include(${CMAKE_CURRENT_LIST_DIR}/require_compiler.cmake)
quimo_require_compiler(em++ emscripten)

set(quimo_emscripten_toolchain
  /usr/share/emscripten/cmake/Modules/Platform/Emscripten.cmake)
if(NOT EXISTS ${quimo_emscripten_toolchain})
  message(FATAL_ERROR " ${quimo_emscripten_toolchain} is missing: install "
    "the Debian package emscripten")
endif()

# emcc's JavaScript optimiser needs acorn, which node finds only through
# NODE_PATH when it does not search Debian's folder of node modules itself.
find_path(quimo_acorn_folder acorn/package.json
  PATHS /usr/share/nodejs /usr/lib/nodejs NO_DEFAULT_PATH NO_CACHE)
if(NOT quimo_acorn_folder)
  message(FATAL_ERROR " acorn is missing: install the Debian package "
    "node-acorn")
endif()

include(${quimo_emscripten_toolchain})
set(CMAKE_CXX_LINKER_LAUNCHER ${CMAKE_COMMAND} -E env
  NODE_PATH=${quimo_acorn_folder})
