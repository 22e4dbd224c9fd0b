#!/bin/sh
# packager_flags_test.sh SOURCE_DIR CXX: builds both programs in folders of
# their own as a Debian package build does (build type None, the flags of
# dpkg-buildflags with all hardening on, warnings as errors), once as this
# dpkg gives them and once with _FORTIFY_SOURCE=3 as newer ones do, and
# fails when a build breaks or its programs are not hardened.
set -eu
source=$1
compiler=$2
here=$(dirname "$0")

. "$here/require_tool.sh"
require_tool dpkg-buildflags dpkg-dev
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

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
        -DCMAKE_BUILD_TYPE=None -DQUIMO_CUP_WERROR=ON -DBUILD_TESTING=OFF \
        >"$work/log" 2>&1 &&
        cmake --build "$build" --target quimo-cup quimo-cup-replay \
            >>"$work/log" 2>&1 || {
        echo "CXXFLAGS=$CXXFLAGS"
        echo "LDFLAGS=$LDFLAGS"
        cat "$work/log"
        exit 1
    }
    sh "$here/hardening_test.sh" "$build/quimo-cup"
    sh "$here/hardening_test.sh" "$build/quimo-cup-replay"
done
