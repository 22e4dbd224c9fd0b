#!/bin/sh
# hardening_test.sh PROGRAM SYMBOL...: fails unless PROGRAM is a PIE that
# binds all symbols at start, keeps its relocations read-only after start,
# imports the stack-protector and fortified libc entry points SYMBOL... that
# its code leads to, and calls no printf-like function unfortified (the
# compiler may keep a plain snprintf into a buffer of known size, but never a
# plain fprintf).
set -eu
program=$1
shift

. "$(dirname "$0")/../support/require_tool.sh"
require_tool readelf binutils
fail() {
    echo "$program: $1"
    exit 1
}
header=$(readelf -hlW "$program")
dynamic=$(readelf -dW "$program")
symbols=$(readelf --dyn-syms -W "$program")

printf '%s\n' "$dynamic" | grep -Eq '\(FLAGS\).*BIND_NOW|\(FLAGS_1\).*NOW' ||
    fail "no immediate binding (link with -z now)"
printf '%s\n' "$header" | grep -q '^ *GNU_RELRO ' ||
    fail "no read-only relocation segment (link with -z relro)"
printf '%s\n' "$header" | grep -Eq '^ *Type: *DYN ' ||
    fail "not position-independent"
printf '%s\n' "$header" | grep -q '^ *INTERP ' ||
    printf '%s\n' "$dynamic" | grep -Eq '\(FLAGS_1\).* PIE' ||
    fail "a shared library, not a position-independent executable"

for symbol in "$@"; do
    printf '%s\n' "$symbols" | grep -Eq " UND $symbol(@|\$)" ||
        fail "imports no $symbol"
done
if printf '%s\n' "$symbols" |
    grep -E ' UND (v?f?printf|v?dprintf)(@|$)'; then
    fail "calls the unfortified functions above"
fi
