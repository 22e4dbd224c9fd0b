#!/bin/sh
# windows_vector_moves_test.sh OBJDUMP PROGRAM...: fails when a Windows
# program moves a 32- or 64-byte vector with an instruction that needs it
# aligned: Windows aligns the stack to 16 bytes only, and GCC spills wide
# vectors there as if it were aligned to their size, so that such a move
# faults wherever the stack happens to lie otherwise.
set -eu
objdump=$1
shift
. "$(dirname "$0")/../support/require_tool.sh"
require_tool "$objdump" binutils-mingw-w64-x86-64
status=0
for program in "$@"; do
    code=$("$objdump" -d "$program")
    [ -n "$code" ] || {
        echo "$program: objdump shows no code"
        status=1
        continue
    }
    if printf '%s\n' "$code" |
        grep -E '[[:space:]]vmov(dqa|dqa32|dqa64|aps|apd)[[:space:]].*%[yz]mm'; then
        echo "$program moves the wide vectors above aligned"
        status=1
    fi
done
exit "$status"
