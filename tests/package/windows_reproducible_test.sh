#!/bin/sh
# reproducible_test.sh SOURCE_DIR BUILD_DIR CPACK CMAKE_ARG...: builds the
# programs again in another folder with the same settings and fails unless
# both builds give the same programs and the same package, byte for byte.
set -eu
source=$1
build=$2
cpack=$3
shift 3

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
again=$work/elsewhere/build
{
    cmake -S "$source" -B "$again" -DBUILD_TESTING=OFF "$@" &&
        cmake --build "$again" &&
        (cd "$build" && "$cpack" -B "$work/first") &&
        (cd "$again" && "$cpack" -B "$work/second")
} >"$work/log" 2>&1 || {
    cat "$work/log"
    exit 1
}

status=0
for program in quimo-cup.exe quimo-cup-replay.exe; do
    cmp "$build/$program" "$again/$program" || status=1
done
for package in "$work"/first/*.zip; do
    cmp "$package" "$work/second/${package##*/}" || status=1
done
[ "$status" -eq 0 ] && echo "programs and package are the same in $build and $again"
exit "$status"
