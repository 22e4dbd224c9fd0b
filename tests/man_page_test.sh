#!/bin/sh
# man_page_test.sh PAGE: fails on any groff warning, on a byte that is not
# printable 7-bit ASCII, and on a missing section.
set -eu
page=$1
. "$(dirname "$0")/require_tool.sh"
require_tool groff groff-base

warnings=$(groff -man -ww -z "$page" 2>&1)
if [ -n "$warnings" ]; then
    printf '%s\n' "$warnings"
    exit 1
fi
if LC_ALL=C grep -n '[^ -~]' "$page"; then
    echo "$page: the lines above are not printable 7-bit ASCII"
    exit 1
fi
for section in NAME UEBERSICHT BESCHREIBUNG EXIT-STATUS HINWEISE; do
    grep -qx "\.SH $section" "$page" || {
        echo "$page: section $section is missing"
        exit 1
    }
done
