#!/bin/sh
# release_plan_test.sh SOURCE_DIR CMAKE VERSION: what release.cmake would put
# into dist/ (its plan mode: the tools checked, the tree exported, nothing
# built) must be one file for each row of the README's table of downloads,
# the source tarball and SHA256SUMS, no more and no fewer.
set -eu
source=$(cd "$1" && pwd)
cmake=$2
version=$3
. "$(dirname "$0")/../support/documents.sh"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

"$cmake" -Drelease_mode=plan -Drelease_work="$work/export" \
    -P "$source/release.cmake" >"$work/plan" 2>"$work/log" || {
    cat "$work/log" "$work/plan"
    exit 1
}
grep -q 'Every tool of the release is installed\|A release could not be built here' \
    "$work/plan" "$work/log" || {
    cat "$work/log"
    echo "release.cmake did not check its tools"
    exit 1
}
[ -f "$work/export/quimo-cup-$version/CMakePresets.json" ] || {
    echo "release.cmake exported no tree into $work/export"
    exit 1
}
sed -n 's#^/.*/dist/\([^ ]*\).*#\1#p' "$work/plan" | LC_ALL=C sort >"$work/planned"
{
    download_table "$source/README.md"
    echo "quimo-cup-$version.tar.xz"
    echo SHA256SUMS
} | LC_ALL=C sort >"$work/expected"
diff "$work/expected" "$work/planned" || {
    echo "a release's dist/ (>) is not the README's downloads, the source tarball and SHA256SUMS (<)"
    exit 1
}
echo "a release makes $(wc -l <"$work/planned") files: $(tr '\n' ' ' <"$work/planned")"
