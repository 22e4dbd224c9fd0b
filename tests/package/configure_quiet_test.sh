#!/bin/sh
# configure_quiet_test.sh SOURCE_DIR CXX: configures the sources in a folder
# of their own as a fresh Debian machine with the googletest package does,
# GoogleTest built from its sources and no Python to be found (only /usr/bin
# and /bin on the PATH, both ignored by CMake's searches), and fails on
# anything the configure writes to standard error and on any "Could NOT
# find": a newcomer can act on neither.
set -eu
source=$1
compiler=$2
. "$(dirname "$0")/../support/require_tool.sh"
. "$(dirname "$0")/../support/user_build_env.sh"
require_tool make make
require_tool cc gcc
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# The tools the configure needs, found before the searches are blinded.
make=$(command -v make) c_compiler=$(command -v cc)
status=0
env PATH=/usr/bin:/bin cmake -S "$source" -B "$work/build" \
    -DCMAKE_CXX_COMPILER="$compiler" -DCMAKE_C_COMPILER="$c_compiler" \
    -DCMAKE_MAKE_PROGRAM="$make" -DCMAKE_DISABLE_FIND_PACKAGE_GTest=ON \
    "-DCMAKE_IGNORE_PATH=/usr/bin;/bin" \
    >"$work/out" 2>"$work/err" || status=$?
if [ "$status" -ne 0 ] || [ -s "$work/err" ] ||
    grep 'Could NOT find' "$work/out"; then
    echo "configure ended with status $status; the lines above, and on standard error:"
    cat "$work/err"
    exit 1
fi
