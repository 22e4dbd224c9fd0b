#!/bin/sh
# package_test.sh BUILD_DIR CPACK: builds the Debian package, checks its
# control fields and files, unpacks it and runs the program from it.
set -eu
build=$1
cpack=$2
here=$(dirname "$0")
. "$here/announcement_check.sh"
. "$here/require_tool.sh"
require_tool dpkg-deb dpkg
require_tool dpkg-shlibdeps dpkg-dev
require_tool file file

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
(cd "$build" && "$cpack" -G DEB -B "$work/out" >"$work/cpack.log") || {
    cat "$work/cpack.log"
    exit 1
}
deb="$work/out/quimo-cup_1.0.0_$(dpkg --print-architecture).deb"
[ -f "$deb" ] || {
    echo "no $deb; cpack made:"
    ls "$work/out"
    exit 1
}

fail() {
    echo "$deb: $1"
    exit 1
}
[ "$(dpkg-deb -f "$deb" Package)" = quimo-cup ] || fail "wrong Package"
[ "$(dpkg-deb -f "$deb" Section)" = games ] || fail "wrong Section"
dpkg-deb -f "$deb" Depends | grep -Eq '(^|, )libc6 \(>= ' ||
    fail "Depends does not name the C library"
dpkg-deb -f "$deb" Maintainer | grep -q . || fail "no Maintainer"

dpkg-deb -c "$deb" >"$work/contents"
for file in ./usr/bin/quimo-cup ./usr/share/man/man1/quimo-cup.1.gz \
    ./usr/bin/quimo-cup-replay ./usr/share/man/man1/quimo-cup-replay.1.gz; do
    grep -q " $file\$" "$work/contents" || fail "$file is missing"
done
if grep -v ' root/root ' "$work/contents"; then
    fail "the files above are not owned by root"
fi

dpkg-deb -x "$deb" "$work/root"
check_announcement "$work/root/usr/bin/quimo-cup"
check_replay "$work/root/usr/bin/quimo-cup-replay"
