#!/bin/sh
# linkage_test.sh PROGRAM...: fails when a program needs the C++ runtime,
# whose loading and set-up would make every run start several times slower.
set -eu
. "$(dirname "$0")/../support/require_tool.sh"
require_tool readelf binutils
status=0
for program in "$@"; do
    needed=$(readelf -d "$program" | grep '(NEEDED)') || {
        echo "$program: readelf found no needed libraries"
        status=1
        continue
    }
    if printf '%s\n' "$needed" | grep -E 'libstdc\+\+|libgcc_s|libm\.so'; then
        echo "$program needs the libraries above"
        status=1
    fi
done
exit "$status"
