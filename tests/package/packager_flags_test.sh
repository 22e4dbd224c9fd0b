#!/bin/sh
# packager_flags_test.sh SOURCE_DIR CXX: builds both programs in folders of
# their own, first configured without a build type or flags, as the README
# does, then as a Debian package build does (build type None, the flags of
# dpkg-buildflags with all hardening on, warnings as errors), once as this
# dpkg gives them and once with _FORTIFY_SOURCE=3 as newer ones do, and
# fails when a build breaks, the first is not a Release build, the programs
# of any are not hardened, quimo-cup of a None build holds the replay's code
# (run_symbols_test.sh), or a compile or link line of the packager's builds
# gives one option twice. The flags are those dpkg-buildflags gives in the
# top folder of the sources, as dpkg-buildpackage runs it there.
set -eu
source=$1
compiler=$2
here=$(dirname "$0")

. "$here/../support/require_tool.sh"
. "$here/../support/user_build_env.sh"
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
flags=$(cd "$source" &&
    echo "$(dpkg-buildflags --get CXXFLAGS) $(dpkg-buildflags --get CPPFLAGS)")
LDFLAGS=$(cd "$source" && dpkg-buildflags --get LDFLAGS)
export LDFLAGS

# twice LOG: the compile and link lines in the build log LOG that give an
# option twice (an option with its argument, where it takes one apart),
# each with the options it repeats.
twice() {
    awk -v compiler="$compiler" '
        {
            at = index($0, compiler " ")
            if (at == 0 || (at > 1 && substr($0, at - 3, 3) != "&& ")) next
            $0 = substr($0, at)
            delete seen; repeated = ""
            for (i = 2; i <= NF; i++) {
                word = $i
                if (word ~ /^-(o|c|MF|MT|MQ|x|isystem|include|Xlinker)$/ && i < NF)
                    word = word " " $(++i)
                if (word !~ /^-/) continue
                if (word in seen) repeated = repeated " " word
                seen[word] = 1
            }
            if (repeated != "") print "  " $0 "\n    repeats:" repeated
        }' "$1"
}
for level in 2 3; do
    CXXFLAGS=$(printf '%s' "$flags" |
        sed "s/-D_FORTIFY_SOURCE=[0-9]/-D_FORTIFY_SOURCE=$level/")
    export CXXFLAGS
    build=$work/fortify-$level
    cmake -S "$source" -B "$build" -DCMAKE_CXX_COMPILER="$compiler" \
        -DCMAKE_BUILD_TYPE=None -DCMAKE_COMPILE_WARNING_AS_ERROR=ON \
        -DBUILD_TESTING=OFF \
        >"$work/log" 2>&1 &&
        cmake --build "$build" --verbose --target quimo-cup quimo-cup-replay \
            >>"$work/log" 2>&1 || {
        echo "CXXFLAGS=$CXXFLAGS"
        echo "LDFLAGS=$LDFLAGS"
        cat "$work/log"
        exit 1
    }
    lines=$(grep -F "$compiler " "$work/log" |
        grep -Ec ' -o [^ ]*quimo-cup(-replay)?( |$)') || true
    [ "$lines" -eq 2 ] || {
        cat "$work/log"
        echo "the log above shows $lines link lines of the programs, not 2"
        exit 1
    }
    repeated=$(twice "$work/log")
    [ -z "$repeated" ] || {
        echo "CXXFLAGS=$CXXFLAGS"
        echo "LDFLAGS=$LDFLAGS"
        printf 'these lines give an option twice:\n%s\n' "$repeated"
        exit 1
    }
    sh "$here/../binary/hardening_test.sh" "$build/quimo-cup"
    sh "$here/../binary/hardening_test.sh" "$build/quimo-cup-replay"
    sh "$here/../binary/run_symbols_test.sh" nm "$build/quimo-cup"
done
