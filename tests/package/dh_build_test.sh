#!/bin/sh
# dh_build_test.sh BUILD_DIR CPACK VERSION: builds the Debian package as a
# packager does, with Debian's own tools from the source tarball: the
# tarball made in BUILD_DIR, unpacked, with the minimal debian/ beside this
# script (dh with the cmake build system, compat 13) and a changelog entry
# of VERSION dated by the tarball, then dpkg-buildpackage -us -uc -b, its
# own tests on. Fails unless that build and all its tests pass and the
# package holds both programs and their man pages, and the programs work.
set -eu
build=$1
cpack=$2
version=$3
here=$(cd "$(dirname "$0")" && pwd)
. "$here/../support/require_tool.sh"
. "$here/../support/pack_in.sh"
. "$here/../support/announcement_check.sh"
. "$here/../support/user_build_env.sh"
require_tool dpkg-buildpackage dpkg-dev
require_tool dh debhelper
require_tool xz xz-utils

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
pack_in "$build" "$work/out" "$cpack" --config CPackSourceConfig.cmake || exit 1
tarball=$work/out/quimo-cup-$version.tar.xz
ln -s "$tarball" "$work/quimo-cup_$version.orig.tar.xz"
tar -xJf "$tarball" -C "$work"
unpacked=$work/quimo-cup-$version
cp -R "$here/debian" "$unpacked/debian"
date=$(date -u -R -d "@$(cat "$unpacked/.source-date-epoch")")
cat >"$unpacked/debian/changelog" <<END
quimo-cup ($version-1) unstable; urgency=medium

  * Packaged from the source tarball.

 -- Quimo-Cup maintainers <quimo-cup@example.org>  $date
END

(cd "$unpacked" && dpkg-checkbuilddeps) || {
    echo "dpkg-checkbuilddeps names above what the package build needs"
    exit 1
}
(cd "$unpacked" && DEB_BUILD_OPTIONS=parallel=4 dpkg-buildpackage -us -uc -b) \
    >"$work/build.log" 2>&1 || {
    cat "$work/build.log"
    # The failures again at the end, where a shortened log keeps them.
    grep -E -A8 ':[0-9]+: Failure$|\*\*\*(Failed|Timeout|Exception)' \
        "$work/build.log" | tail -n 80
    echo "dpkg-buildpackage -us -uc -b failed on the unpacked source tarball"
    exit 1
}
summary=$(grep -E '^[0-9]+% tests passed, [0-9]+ tests failed out of [0-9]+' \
    "$work/build.log") || {
    cat "$work/build.log"
    echo "the package build ran no tests"
    exit 1
}
echo "the package build's tests: $summary"

deb=$work/quimo-cup_${version}-1_$(dpkg --print-architecture).deb
[ -f "$deb" ] || {
    echo "no $(basename "$deb"); the build made:"
    ls "$work"
    exit 1
}
dpkg-deb -c "$deb" | awk '{ print $6 }' >"$work/contents"
for file in usr/bin/quimo-cup usr/bin/quimo-cup-replay \
    usr/share/man/man1/quimo-cup.1.gz usr/share/man/man1/quimo-cup-replay.1.gz; do
    grep -qx "\./$file" "$work/contents" || {
        cat "$work/contents"
        echo "$(basename "$deb") lacks $file (it holds the above)"
        exit 1
    }
done
dpkg-deb -x "$deb" "$work/root"
for page in quimo-cup quimo-cup-replay; do
    gzip -dc "$work/root/usr/share/man/man1/$page.1.gz" | grep -q '^\.TH ' || {
        echo "$page.1.gz is no man page"
        exit 1
    }
done
check_announcement "$work/root/usr/bin/quimo-cup"
check_replay "$work/root/usr/bin/quimo-cup-replay"
