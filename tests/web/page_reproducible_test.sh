#!/bin/sh
# page_reproducible_test.sh SOURCE_DIR PAGE CMAKE_ARG...: builds the page
# again with the same settings through other_builder.sh (a copy of the
# sources on a tmpfs, another user, umask 077, another time zone and locale)
# and fails unless both pages, and both ZIPs of the page to host, are the
# same bytes.
set -eu
source=$1
page=$2
shift 2
here=$(cd "$(dirname "$0")" && pwd)
. "$here/../support/rebuild_script.sh"
. "$here/../support/require_tool.sh"
require_tool em++ emscripten
require_tool setpriv util-linux
require_tool unshare util-linux

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
chmod 755 "$work"
rebuild_script "$source" "$work" "$@"
echo 'cp build/quimo-cup.html build/quimo-cup-*-web.zip out/' >>"$work/again.sh"
sh "$here/../support/other_builder.sh" "$source" "$work/elsewhere" \
    "$work/second" sh "$work/again.sh" >"$work/log" 2>&1 || {
    cat "$work/log"
    echo "the second build of the page failed"
    exit 1
}
cmp "$page" "$work/second/quimo-cup.html" || {
    echo "a second build of the page elsewhere gave other bytes"
    exit 1
}
for zip in "$(dirname "$page")"/quimo-cup-*-web.zip; do
    cmp "$zip" "$work/second/$(basename "$zip")" || {
        echo "a second build of the page to host elsewhere gave other bytes"
        exit 1
    }
done
