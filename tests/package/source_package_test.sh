#!/bin/sh
# source_package_test.sh BUILD_DIR CPACK VERSION SOURCE_DIR: makes the source
# tarball and fails unless it is the one file quimo-cup-VERSION.tar.xz,
# holds under quimo-cup-VERSION/ exactly the project's files (in a git
# checkout: those git tracks), the list of them in .source-files and the
# commit's time in .source-date-epoch, its documents link only to files it
# holds, it builds both programs once unpacked, and made again from there,
# beside build folders of any name and a stray file, it is byte for byte
# the same.
set -eu
build=$1
cpack=$2
version=$3
source=$4
name=quimo-cup-$version
. "$(dirname "$0")/../support/user_build_env.sh"
. "$(dirname "$0")/../support/document_links.sh"
. "$(dirname "$0")/../support/pack_in.sh"

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
pack_in "$build" "$work/out" "$cpack" --config CPackSourceConfig.cmake || exit 1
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
for file in CMakeLists.txt LICENSE README.md .source-files .source-date-epoch; do
    grep -qx "$name/$file" "$work/list" || fail "$file is missing"
done
(cd "$work" && cmake -E tar xf "$tarball")
unpacked=$work/$name
grep -v '/$' "$work/list" | sed "s|^$name/||" | LC_ALL=C sort >"$work/files"
{
    cat "$unpacked/.source-files"
    printf '%s\n' .source-date-epoch .source-files
} | LC_ALL=C sort >"$work/listed"
diff "$work/listed" "$work/files" ||
    fail "holds other files (>) than .source-files lists (<)"
if [ -e "$source/.git" ] && command -v git >/dev/null 2>&1; then
    git -C "$source" ls-files | LC_ALL=C sort >"$work/tracked"
    diff "$work/tracked" "$unpacked/.source-files" ||
        fail ".source-files lists other files (>) than git tracks (<)"
    time=${SOURCE_DATE_EPOCH:-$(git -C "$source" log -1 --format=%ct)}
    [ "$(cat "$unpacked/.source-date-epoch")" = "$time" ] ||
        fail ".source-date-epoch is not $time, the commit's time"
fi

check_links "$unpacked" || fail "its documents link to files it does not hold (above)"

# Unpacked, the sources get folders of other builds beside the one in build/,
# as .ci/run and dh leave them, a packager's debian/ and a stray file; a
# tarball made there must be the same.
for folder in build-static build-aarch64 obj-x86_64-linux-gnu debian; do
    mkdir "$unpacked/$folder"
    : >"$unpacked/$folder/CMakeCache.txt"
    : >"$unpacked/$folder/quimo-cup"
done
: >"$unpacked/notes.txt"
(cmake -S "$unpacked" -B "$unpacked/build" -DBUILD_TESTING=OFF &&
    cmake --build "$unpacked/build" --target quimo-cup quimo-cup-replay) \
    >"$work/build.log" 2>&1 || {
    cat "$work/build.log"
    fail "does not build once unpacked"
}
pack_in "$unpacked/build" "$work/again" "$cpack" \
    --config CPackSourceConfig.cmake ||
    fail "unpacked and built, makes no source tarball"
cmp -s "$tarball" "$work/again/$name.tar.xz" || {
    cmake -E tar tf "$work/again/$name.tar.xz" | sort >"$work/list.again"
    sort "$work/list" | diff - "$work/list.again" || true
    fail "made again from it, beside build folders, is not the same (files above: < before, > again)"
}
