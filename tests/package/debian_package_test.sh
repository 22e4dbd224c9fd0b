#!/bin/sh
# debian_package_test.sh BUILD_DIR CPACK VERSION: builds the Debian package under a
# strict umask, checks its control fields (Installed-Size as dpkg counts it),
# its files and their modes, the licence text and the menu entry, that its
# binaries carry no compiler notes, unpacks it and runs the programs.
set -eu
build=$1
cpack=$2
version=$3
here=$(dirname "$0")
. "$here/../support/announcement_check.sh"
. "$here/../support/require_tool.sh"
. "$here/../support/pack_in.sh"
require_tool dpkg-deb dpkg
require_tool dpkg-shlibdeps dpkg-dev
require_tool file file
require_tool readelf binutils

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
(umask 077 && pack_in "$build" "$work/out" "$cpack" -G DEB) || exit 1
deb="$work/out/quimo-cup_${version}_$(dpkg --print-architecture).deb"
[ -f "$deb" ] || {
    echo "no $deb; cpack made:"
    ls "$work/out"
    exit 1
}

fail() {
    echo "$deb: $1"
    exit 1
}
field() {
    dpkg-deb -f "$deb" "$1"
}
[ "$(field Package)" = quimo-cup ] || fail "wrong Package"
[ "$(field Version)" = "$version" ] || fail "wrong Version"
[ "$(field Section)" = utils ] || fail "wrong Section"
field Depends | grep -Eq '(^|, )libc6 \(>= ' ||
    fail "Depends does not name the C library"
field Maintainer | grep -Eq '^[^<>]+ <[^<>@ ]+@[^<>@ ]+>$' ||
    fail "Maintainer is not a name and a mail address"
field Description | sed 1d | grep -q quimo-cup-replay ||
    fail "the long description does not tell of quimo-cup-replay"

dpkg-deb -c "$deb" >"$work/contents"
# Exactly these: the plain install's files but the licence, which the
# copyright file holds, and Debian's own.
cat >"$work/expected" <<'END'
./usr/bin/quimo-cup
./usr/bin/quimo-cup-replay
./usr/share/applications/quimo-cup.desktop
./usr/share/doc/quimo-cup/changelog.gz
./usr/share/doc/quimo-cup/copyright
./usr/share/icons/hicolor/scalable/apps/quimo-cup.svg
./usr/share/lintian/overrides/quimo-cup
./usr/share/man/man1/quimo-cup-replay.1.gz
./usr/share/man/man1/quimo-cup.1.gz
END
grep -v '^d' "$work/contents" | awk '{ print $6 }' | LC_ALL=C sort >"$work/files"
cmp -s "$work/expected" "$work/files" || {
    diff "$work/expected" "$work/files" || true
    fail "holds other files than expected (above)"
}
if grep -v ' root/root ' "$work/contents"; then
    fail "the entries above are not owned by root"
fi
if grep -Ev '^(drwxr-xr-x|-rw-r--r--|-rwxr-xr-x) ' "$work/contents"; then
    fail "the entries above are not 0755 directories or 0644/0755 files"
fi
if grep '^-rwx' "$work/contents" | grep -v ' \./usr/bin/'; then
    fail "the files above are executable outside usr/bin"
fi

dpkg-deb -x "$deb" "$work/root"
# As dpkg-gencontrol counts: files and symlinks by their size in KiB rounded
# up, every directory as 1 KiB, whatever they take on the builder's disk.
size=$(find "$work/root" \( -type f -o -type l \) -printf '%s\n' |
    awk -v dirs="$(find "$work/root" -type d | wc -l)" \
        '{ kib += int(($1 + 1023) / 1024) } END { print kib + dirs }')
[ "$(field Installed-Size)" = "$size" ] ||
    fail "Installed-Size is $(field Installed-Size), not $size"
doc=$work/root/usr/share/doc/quimo-cup
head -n 1 "$doc/copyright" | grep -qx \
    'Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/' ||
    fail "copyright is not in Debian's machine-readable format"
grep -qx 'License: Expat' "$doc/copyright" || fail "copyright names no licence"
# The licence text continues the License field: every line starts with a
# space and a paragraph break is " .", since a blank line would end the
# paragraph. Read back, it must be LICENSE's text.
sed -n '/^License: Expat$/,$p' "$doc/copyright" | sed 1d >"$work/license_field"
if grep -nv '^ .*[^[:space:]]' "$work/license_field"; then
    fail "the lines above of the licence text are no continuation lines"
fi
sed -e 's/^ //' -e 's/^\.$//' "$work/license_field" >"$work/license_read"
sed -n '/^Permission /,$p' "$here/../../LICENSE" >"$work/license_text"
diff "$work/license_text" "$work/license_read" ||
    fail "copyright's licence text (>) is not LICENSE's (<)"
# The run talks to its user on a terminal, which the menu has to open.
grep -qx 'Terminal=true' "$work/root/usr/share/applications/quimo-cup.desktop" ||
    fail "the menu entry opens no terminal"
gzip -t "$doc/changelog.gz" || fail "changelog.gz is no gzip file"
gzip -dc "$doc/changelog.gz" | head -n 1 |
    grep -q "^quimo-cup ($version) [a-z]*; urgency=" ||
    fail "the changelog does not begin with an entry for $version"

for program in quimo-cup quimo-cup-replay; do
    if readelf -SW "$work/root/usr/bin/$program" |
        grep -E '\] \.(comment|note) '; then
        fail "usr/bin/$program keeps the sections above"
    fi
done
check_announcement "$work/root/usr/bin/quimo-cup"
check_replay "$work/root/usr/bin/quimo-cup-replay"
