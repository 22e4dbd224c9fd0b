#!/bin/sh
# kernel_note_test.sh READELF PACKAGE SOURCE_DIR FACT PROGRAM...: the oldest
# kernel a static program runs on is the one its C library names in the
# program's ABI note; every figure the tables of facts name FACT (see
# documents.sh) must be that version (as major.minor, "3.2"), and each
# program must carry the same.
set -eu
readelf=$1
package=$2
source=$(cd "$3" && pwd)
fact=$4
shift 4
here=$(dirname "$0")
. "$here/../support/require_tool.sh"
. "$here/../support/documents.sh"
require_tool "$readelf" "$package"

kernel=
for program in "$@"; do
    abi=$("$readelf" -n "$program" | sed -n 's/.*OS: Linux, ABI: //p')
    [ -n "$abi" ] || {
        echo "$program has no ABI note naming its oldest kernel"
        exit 1
    }
    [ -z "$kernel" ] || [ "$abi" = "$kernel" ] || {
        echo "$program needs kernel $abi, the one before $kernel"
        exit 1
    }
    kernel=$abi
done
expected=$(printf '%s\n' "$kernel" | cut -d. -f1-2)

status=0
found=0
for doc in $(documents "$source" "$source/build"); do
    tab=$(printf '\t')
    while IFS=$tab read -r name figure line; do
        [ "$name" = "$fact" ] || continue
        found=$((found + 1))
        if [ "$figure" != "$expected" ]; then
            echo "${doc#"$source"/}: line $line: kernel \"$figure\", but the programs need $expected ($kernel)"
            status=1
        fi
    done <<END
$(marked_figures "$doc")
END
done
[ "$found" -gt 0 ] || {
    echo "no document states the kernel these programs need ($fact)"
    exit 1
}
echo "kernel $expected, as $found figures of the documents say"
exit "$status"
