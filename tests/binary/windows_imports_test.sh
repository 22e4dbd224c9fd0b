#!/bin/sh
# windows_imports_test.sh OBJDUMP [--packed] PROGRAM...: fails unless each
# Windows program is a console program that imports only DLLs every Windows
# has, with no link time in its header (which would make builds differ).
# --packed: programs of the ZIP, whose strip sets the time to
# SOURCE_DATE_EPOCH.
set -eu
objdump=$1
shift
packed=
if [ "${1:-}" = --packed ]; then
    packed=yes
    shift
fi
. "$(dirname "$0")/../support/require_tool.sh"
require_tool "$objdump" binutils-mingw-w64-x86-64
status=0
for program in "$@"; do
    headers=$(TZ=UTC0 "$objdump" -p "$program")
    dlls=$(printf '%s\n' "$headers" | sed -n 's/^[[:space:]]*DLL Name: //p')
    [ -n "$dlls" ] || {
        echo "$program: objdump found no imported DLLs"
        status=1
    }
    if printf '%s\n' "$dlls" | grep -Eivx 'kernel32\.dll|msvcrt\.dll'; then
        echo "$program imports the DLLs above, which Windows lacks"
        status=1
    fi
    printf '%s\n' "$headers" | grep -Eq '^Subsystem[[:space:]].*Windows CUI' || {
        echo "$program is no console program"
        status=1
    }
    [ -n "$packed" ] || printf '%s\n' "$headers" | grep -E '^Time/Date' | grep -q ' 1970$' || {
        printf '%s\n' "$headers" | grep -E '^Time/Date'
        echo "$program holds the time it was linked"
        status=1
    }
done
exit "$status"
