#!/bin/sh
# source_package_test.sh BUILD_DIR CPACK VERSION SOURCE_DIR: makes the source
# tarball and fails unless it is the one file quimo-cup-VERSION.tar.xz, holds
# every tracked file under quimo-cup-VERSION/ and no git data or build
# folder, builds both programs once unpacked, and is made again from there
# with the same files beside folders of other builds.
set -eu
build=$1
cpack=$2
version=$3
source=$4
name=quimo-cup-$version

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
(cd "$build" && "$cpack" --config CPackSourceConfig.cmake -B "$work/out" \
    >"$work/cpack.log" 2>&1) || {
    cat "$work/cpack.log"
    exit 1
}
made=$(find "$work/out" -maxdepth 1 -type f)
[ "$made" = "$work/out/$name.tar.xz" ] || {
    printf 'cpack made, instead of %s.tar.xz alone:\n%s\n' "$name" "$made"
    exit 1
}
tarball=$work/out/$name.tar.xz
cmake -E tar tf "$tarball" >"$work/list"

fail() {
    echo "$tarball: $1"
    exit 1
}
if grep -v "^$name/" "$work/list"; then
    fail "the entries above lie outside $name/"
fi
# Build folders sit at the top of the sources; a document may well be
# named building.md.
if grep -E "^$name/build[^/]*/|/(\.git|_CPack_Packages)(/|\$)|/CMakeCache\.txt\$" \
    "$work/list"; then
    fail "the entries above are no sources"
fi
for file in CMakeLists.txt LICENSE README.md; do
    grep -qx "$name/$file" "$work/list" || fail "$file is missing"
done
if [ -e "$source/.git" ] && command -v git >/dev/null 2>&1; then
    git -C "$source" ls-files | sed "s|^|$name/|" | sort -u >"$work/tracked"
    sort "$work/list" | comm -23 "$work/tracked" - >"$work/missing"
    if [ -s "$work/missing" ]; then
        cat "$work/missing"
        fail "the tracked files above are missing"
    fi
fi

(cd "$work" && cmake -E tar xf "$tarball")
# Unpacked, the sources get folders of other builds beside the one in build/,
# as .ci/run leaves them; a tarball made there must hold the same files.
unpacked=$work/$name
for folder in build-static build-aarch64 build-x; do
    mkdir "$unpacked/$folder"
    : >"$unpacked/$folder/CMakeCache.txt"
    : >"$unpacked/$folder/quimo-cup"
done
(cmake -S "$unpacked" -B "$unpacked/build" -DBUILD_TESTING=OFF &&
    cmake --build "$unpacked/build" --target quimo-cup quimo-cup-replay) \
    >"$work/build.log" 2>&1 || {
    cat "$work/build.log"
    fail "does not build once unpacked"
}
(cd "$unpacked/build" && "$cpack" --config CPackSourceConfig.cmake \
    -B "$work/again" >"$work/cpack.log" 2>&1) || {
    cat "$work/cpack.log"
    fail "unpacked and built, makes no source tarball"
}
cmake -E tar tf "$work/again/$name.tar.xz" | sort >"$work/list.again"
sort "$work/list" | diff - "$work/list.again" ||
    fail "made again beside build folders, holds other files (>) than before (<)"
