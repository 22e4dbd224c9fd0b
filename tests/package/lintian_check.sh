#!/bin/sh
# lintian_check.sh BUILD_DIR: builds the Debian package and fails on any
# tag of lintian --pedantic but an overridden one, informational and
# experimental tags included, and so on an override no tag needs any more
# (showing every tag, overrides included), on a menu entry that desktop-file-validate rejects, and on a
# man page whose one-line summary whatis would not find.
# Needs lintian, desktop-file-utils and man-db, which .ci/run installs.
set -eu
build=$1

. "$(dirname "$0")/../support/require_tool.sh"
. "$(dirname "$0")/../support/pack_in.sh"
require_tool lintian lintian
require_tool desktop-file-validate desktop-file-utils
require_tool lexgrog man-db
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
pack_in "$build" "$work/out" cpack -G DEB || exit 1
deb=$(ls "$work"/out/*.deb)

echo "lintian --pedantic $(basename "$deb"):"
status=0
# Shown, overridden tags count for --fail-on: lintian's own tags are read.
lintian --pedantic --display-info --display-experimental --show-overrides \
    --fail-on none "$deb" >"$work/lintian" 2>&1 || status=$?
cat "$work/lintian"
[ "$status" -eq 0 ] || {
    echo "lintian failed (status $status)"
    exit 1
}
if grep -E '^[EWIPX]: ' "$work/lintian"; then
    echo "lintian found the tags above, which no override justifies"
    exit 1
fi

dpkg-deb -x "$deb" "$work/root"
entry=$work/root/usr/share/applications/quimo-cup.desktop
status=0
complaints=$(desktop-file-validate "$entry" 2>&1) || status=$?
if [ "$status" -ne 0 ] || [ -n "$complaints" ]; then
    printf 'desktop-file-validate rejects quimo-cup.desktop:\n%s\n' \
        "$complaints"
    exit 1
fi
echo "desktop-file-validate: quimo-cup.desktop is valid"
for page in "$work"/root/usr/share/man/man1/*.1.gz; do
    program=$(basename "$page" .1.gz)
    summary=$(lexgrog "$page") || {
        echo "lexgrog finds no summary in $program.1: $summary"
        exit 1
    }
    printf '%s\n' "$summary" | grep -q ": \"$program - ." || {
        echo "lexgrog reads a wrong summary from $program.1: $summary"
        exit 1
    }
    echo "whatis: ${summary#*: }"
done
