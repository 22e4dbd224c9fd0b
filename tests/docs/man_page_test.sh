#!/bin/sh
# man_page_test.sh PAGE VERSION DATE: fails on any groff warning, on a byte
# that is not printable 7-bit ASCII, on a section missing or named otherwise
# than in Debian's German pages, on a .TH line without VERSION and DATE, and
# on an umlaut escape inside an example, which quotes output as printed.
set -eu
page=$1
version=$2
date=$3
. "$(dirname "$0")/../support/require_tool.sh"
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
for section in BEZEICHNUNG '\(:UBERSICHT' BESCHREIBUNG EXIT-STATUS \
    ANMERKUNGEN 'SIEHE AUCH'; do
    grep -qFx ".SH $section" "$page" || {
        echo "$page: section $section is missing"
        exit 1
    }
done
head -n 1 "$page" | grep -q "^\.TH [A-Z-]* 1 $date \"quimo-cup $version\" " || {
    echo "$page: the first line is not .TH with date $date and version $version:"
    head -n 1 "$page"
    exit 1
}
if sed -n '/^\.nf/,/^\.fi/p' "$page" | grep -n '\\(:\|\\(ss'; then
    echo "$page: an example above spells what the program prints otherwise"
    exit 1
fi
