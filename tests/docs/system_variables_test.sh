#!/bin/sh
# system_variables_test.sh SOURCE_DIR BUILD_DIR: CMake asks which system it builds for
# in cmake/system.cmake alone, as docs/contributing.md says. No other CMake file
# of the sources, toolchain files aside, may read WIN32, MINGW,
# CMAKE_SYSTEM_NAME, CMAKE_SYSTEM_PROCESSOR or CMAKE_CROSSCOMPILING (the
# emulator, CMAKE_CROSSCOMPILING_EMULATOR, is no question of the system).
# Build folders, BUILD_DIR among them whatever its name (dh's obj-*), hold
# CMake's own files and are left out.
set -eu
source=$(cd "$1" && pwd)
build=$(cd "$2" && pwd)
asks='\b(WIN32|MINGW|CMAKE_SYSTEM_NAME|CMAKE_SYSTEM_PROCESSOR|CMAKE_CROSSCOMPILING)\b'

# The one file that asks must ask, and be included: else the search below
# would look at the wrong files and pass.
grep -qE "$asks" "$source/cmake/system.cmake" || {
    echo "cmake/system.cmake reads none of the system variables"
    exit 1
}
grep -q '^include(cmake/system.cmake)$' "$source/CMakeLists.txt" || {
    echo "CMakeLists.txt does not include cmake/system.cmake"
    exit 1
}

files=$(find "$source" \( -name '.git' -o -path "$source/build*" -o \
    -path "$source/dist" -o -path "$build" \) -prune -o \
    \( -name CMakeLists.txt -o -name '*.cmake' \) -type f -print |
    sed "s|^$source/||" | sort)
checked=0
found=""
for file in $files; do
    case $file in
    cmake/system.cmake | cmake/toolchains/*) continue ;;
    esac
    checked=$((checked + 1))
    hits=$(grep -nE "$asks" "$source/$file" || true)
    if [ -n "$hits" ]; then
        found="$found$(printf '%s\n' "$hits" | sed "s|^|$file:|")
"
    fi
done
if [ "$checked" -lt 5 ]; then
    echo "only $checked CMake files found under $source"
    exit 1
fi
if [ -n "$found" ]; then
    echo "CMake files that ask for the system themselves (read quimo_system,"
    echo "quimo_machine or quimo_cross of cmake/system.cmake):"
    printf '%s' "$found"
    exit 1
fi
echo "$checked CMake files read the system from cmake/system.cmake"
