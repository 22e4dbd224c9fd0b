#!/bin/sh
# static_test.sh READELF PACKAGE FIELD=VALUE... -- PROGRAM...: fails unless
# every program's ELF header shows each FIELD as VALUE (as readelf -h names
# them, "Machine=AArch64" say; "Type=DYN ..." for static-pie, which keeps
# address randomisation) and the program needs no libraries: no
# interpreter, and no dynamic section beyond static-pie's own relocations.
set -eu
readelf=$1
package=$2
shift 2
fields=
while [ "$1" != -- ]; do
    fields="$fields$1
"
    shift
done
shift
. "$(dirname "$0")/../support/require_tool.sh"
require_tool "$readelf" "$package"
status=0
for program in "$@"; do
    header=$("$readelf" -hW "$program")
    while IFS='=' read -r field value; do
        [ -n "$field" ] || continue
        found=$(printf '%s\n' "$header" | sed -n "s/^ *$field: *//p")
        if [ "$found" != "$value" ]; then
            echo "$program has $field \"$found\", not \"$value\""
            status=1
        fi
    done <<END
$fields
END
    if "$readelf" -lW "$program" | grep -w INTERP; then
        echo "$program asks for the dynamic loader above"
        status=1
    fi
    if "$readelf" -dW "$program" | grep -E '\((NEEDED|SONAME)\)'; then
        echo "$program needs the libraries above"
        status=1
    fi
done
exit "$status"
