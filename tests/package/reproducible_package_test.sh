#!/bin/sh
# reproducible_test.sh SOURCE_DIR CXX: builds and packages the sources twice,
# with debug info, in folders of different names, a second or more apart,
# under umasks 022 and 077 and without SOURCE_DATE_EPOCH, the second time
# from a copy of the sources in another folder; fails unless the two .deb
# files are byte-identical and, in a git checkout, the package's times are
# the commit's.
set -eu
source=$1
compiler=$2
unset SOURCE_DATE_EPOCH

. "$(dirname "$0")/../support/require_tool.sh"
require_tool dpkg-deb dpkg
require_tool dpkg-shlibdeps dpkg-dev
require_tool file file
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# package FOLDER UMASK SOURCE: builds SOURCE in FOLDER and leaves the .deb
# in FOLDER/out.
package() {
    (umask "$2" &&
        cmake -S "$3" -B "$1" -DCMAKE_CXX_COMPILER="$compiler" \
            -DCMAKE_BUILD_TYPE=RelWithDebInfo -DBUILD_TESTING=OFF &&
        cmake --build "$1" --target quimo-cup quimo-cup-replay &&
        cd "$1" && cpack -G DEB -B "$1/out") >"$work/log" 2>&1 || {
        cat "$work/log"
        exit 1
    }
}
package "$work/first" 022 "$source"
sleep 1
# The copy leaves out build folders; it shares the checkout's git data, for
# the commit's time.
copy=$work/a-second-folder/sources
mkdir -p "$copy"
tar -C "$source" --exclude=./.git --exclude='./build*' -cf - . |
    tar -C "$copy" -xf -
if [ -e "$source/.git" ] && command -v git >/dev/null 2>&1; then
    echo "gitdir: $(git -C "$source" rev-parse --absolute-git-dir)" >"$copy/.git"
fi
package "$work/a-second-folder/build" 077 "$copy"

first=$(ls "$work"/first/out/*.deb)
second=$(ls "$work"/a-second-folder/build/out/*.deb)
cmp "$first" "$second" || {
    for deb in "$first" "$second"; do
        echo "$deb:"
        ar tv "$deb"
        dpkg-deb -c "$deb"
        readelf -n "$(dirname "$deb")/../quimo-cup" | grep 'Build ID' || true
    done
    exit 1
}

if [ -e "$source/.git" ] && command -v git >/dev/null 2>&1; then
    commit=$(git -C "$source" log -1 --format=%ct)
    expected=$(TZ=UTC date -d "@$commit" '+%Y-%m-%d %H:%M:%S')
    listing=$(dpkg-deb --fsys-tarfile "$first" | TZ=UTC tar -tv --full-time)
    if printf '%s\n' "$listing" | grep -v " $expected "; then
        echo "$first: the entries above are not dated $expected, the commit's time"
        exit 1
    fi
fi
