#!/bin/sh
# static_test.sh READELF PACKAGE MACHINE TYPE PROGRAM...: fails unless every
# program is built for MACHINE (as readelf names it), is an ELF file of TYPE
# (DYN for static-pie, which keeps address randomisation, else EXEC) and
# needs no libraries: no interpreter, and no dynamic section beyond
# static-pie's own relocations.
set -eu
readelf=$1
package=$2
machine=$3
type=$4
shift 4
. "$(dirname "$0")/require_tool.sh"
require_tool "$readelf" "$package"
status=0
for program in "$@"; do
    found=$("$readelf" -hW "$program" | sed -n 's/^ *Machine: *//p')
    if [ "$found" != "$machine" ]; then
        echo "$program is built for \"$found\", not \"$machine\""
        status=1
    fi
    found=$("$readelf" -hW "$program" | sed -n 's/^ *Type: *\([A-Z]*\).*/\1/p')
    if [ "$found" != "$type" ]; then
        echo "$program is an ELF file of type \"$found\", not \"$type\""
        status=1
    fi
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
