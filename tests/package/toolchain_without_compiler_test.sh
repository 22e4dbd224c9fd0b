#!/bin/sh
# toolchain_without_compiler_test.sh SOURCE WORK CMAKE TOOLCHAIN COMPILER STRIP: configures
# SOURCE in WORK with the toolchain file while its compiler and the tools
# beside it (all named like COMPILER up to its last dash) are off the PATH:
# that must fail at once, with one line naming the Debian package the
# compiler comes from, and cache no tool. Configured again with them back,
# the folder must find the cross tools, STRIP among them.
set -eu
source_dir=$1
work=$2
cmake=$3
toolchain=$4
compiler=${5##*/}
strip=$6
. "$(dirname "$0")/../support/path_without.sh"
. "$(dirname "$0")/../support/require_tool.sh"
. "$(dirname "$0")/../support/user_build_env.sh"
require_tool dpkg-query dpkg
compiler_path=$(command -v "$compiler")
package=$(dpkg-query -S "$compiler_path" | sed -n '1s/: .*//p')

# The PATH without the cross tools: a folder linking everything else.
prefix=${compiler%-*}
rm -rf "$work"
path_without "$work/bin" "$prefix-*"

status=0
if PATH="$work/bin" "$cmake" -S "$source_dir" -B "$work/build" \
    -DCMAKE_TOOLCHAIN_FILE="$toolchain" -DBUILD_TESTING=OFF \
    >"$work/out" 2>&1; then
    echo "configured without $compiler"
    status=1
fi
line="$compiler is missing: install the Debian package $package"
if ! sed 's/^ *//' "$work/out" | grep -qxF "$line"; then
    echo "no line \"$line\" in the configure's output:"
    cat "$work/out"
    status=1
fi
if grep -E '^CMAKE_(CXX_COMPILER|STRIP|AR|LINKER|RANLIB|MAKE_PROGRAM)[:=]' \
    "$work/build/CMakeCache.txt"; then
    echo "the failed configure cached the tools above"
    status=1
fi

if ! "$cmake" -S "$source_dir" -B "$work/build" -DBUILD_TESTING=OFF \
    >"$work/out" 2>&1; then
    cat "$work/out"
    echo "configuring again with $compiler failed"
    exit 1
fi
found=$(sed -n 's/^CMAKE_STRIP:FILEPATH=//p' "$work/build/CMakeCache.txt")
if [ "$found" != "$strip" ]; then
    echo "configured again, the folder strips with \"$found\", not \"$strip\""
    status=1
fi
exit "$status"
