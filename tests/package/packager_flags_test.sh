#!/bin/sh
# packager_flags_test.sh SOURCE_DIR CXX: builds both programs in folders of
# their own, first configured without a build type or flags, as the README
# does, then as a Debian package build does (build type None, the flags of
# dpkg-buildflags with all hardening on, warnings as errors), once as this
# dpkg gives them and once with _FORTIFY_SOURCE=3 as newer ones do, and
# fails when a build breaks, the first is not a Release build, the
# programs of any are not hardened or quimo-cup of a None build holds the
# replay's code (run_symbols_test.sh).
set -eu
source=$1
compiler=$2
here=$(dirname "$0")

. "$here/../support/require_tool.sh"
require_tool dpkg-buildflags dpkg-dev
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

plain=$work/plain
(
    unset CMAKE_BUILD_TYPE CXXFLAGS CPPFLAGS LDFLAGS
    cmake -S "$source" -B "$plain" -DCMAKE_CXX_COMPILER="$compiler" \
        -DBUILD_TESTING=OFF &&
        cmake --build "$plain" --target quimo-cup quimo-cup-replay
) >"$work/log" 2>&1 || {
    cat "$work/log"
    exit 1
}
type=$(sed -n 's/^CMAKE_BUILD_TYPE:[A-Z]*=//p' "$plain/CMakeCache.txt")
[ "$type" = Release ] || {
    echo "configured without a build type, the build type is \"$type\", not Release"
    exit 1
}
sh "$here/../binary/hardening_test.sh" "$plain/quimo-cup"
sh "$here/../binary/hardening_test.sh" "$plain/quimo-cup-replay"

export DEB_BUILD_MAINT_OPTIONS=hardening=+all
flags="$(dpkg-buildflags --get CXXFLAGS) $(dpkg-buildflags --get CPPFLAGS)"
LDFLAGS=$(dpkg-buildflags --get LDFLAGS)
export LDFLAGS
for level in 2 3; do
    CXXFLAGS=$(printf '%s' "$flags" |
        sed "s/-D_FORTIFY_SOURCE=[0-9]/-D_FORTIFY_SOURCE=$level/")
    export CXXFLAGS
    build=$work/fortify-$level
    cmake -S "$source" -B "$build" -DCMAKE_CXX_COMPILER="$compiler" \
        -DCMAKE_BUILD_TYPE=None -DCMAKE_COMPILE_WARNING_AS_ERROR=ON \
        -DBUILD_TESTING=OFF \
        >"$work/log" 2>&1 &&
        cmake --build "$build" --target quimo-cup quimo-cup-replay \
            >>"$work/log" 2>&1 || {
        echo "CXXFLAGS=$CXXFLAGS"
        echo "LDFLAGS=$LDFLAGS"
        cat "$work/log"
        exit 1
    }
    sh "$here/../binary/hardening_test.sh" "$build/quimo-cup"
    sh "$here/../binary/hardening_test.sh" "$build/quimo-cup-replay"
    sh "$here/../binary/run_symbols_test.sh" nm "$build/quimo-cup"
done
