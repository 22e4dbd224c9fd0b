#!/bin/sh
# preset_folder_test.sh SOURCE_DIR BUILD_DIR PRESET: the preset builds in
# the folder that docs/building.md's table of presets names for it.
set -eu
source=$(cd "$1" && pwd)
build=$(cd "$2" && pwd)
preset=$3
folder=$(sed -n "s/^| \`$preset\` | \`\([^\`]*\)\` |.*/\1/p" "$source/docs/building.md")
[ -n "$folder" ] || {
    echo "docs/building.md names no folder for the preset $preset"
    exit 1
}
[ "$build" -ef "$source/$folder" ] || {
    echo "the preset $preset builds in $build, not in $folder as docs/building.md says"
    exit 1
}
echo "the preset $preset builds in $folder"
