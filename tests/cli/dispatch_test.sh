#!/bin/sh
# dispatch_test.sh REPLAY SEED_BLOCK_TEST: the tally takes the widest path
# the processor has, and counts alike on each: under qemu-user, emulating a
# processor without AVX2 and one with AVX2 but without AVX-512, the unit
# test must find just those paths missing, and the tally must print what it
# prints natively.
set -eu
replay=$1
unit=$2
. "$(dirname "$0")/../support/require_tool.sh"
require_tool qemu-x86_64-static qemu-user-static

folder=$(mktemp -d)
trap 'rm -rf "$folder"' EXIT
# Across 2^32 seconds, an odd number of them.
"$replay" --tally 4294000000 4295000000 >"$folder/native"
status=0

# check CPU MISSING PRESENT: under qemu's model CPU, the paths named in
# MISSING (words joined by commas) are not there, those in PRESENT are,
# and the tally counts as natively. qemu's warnings of features it does
# not emulate show on failure only.
check() {
    qemu="qemu-x86_64-static -cpu $1"
    if ! $qemu "$unit" --gtest_filter='paths/*draws_each_seed*' \
        >"$folder/unit" 2>&1; then
        echo "$1: the unit test failed:"
        cat "$folder/unit"
        status=1
    fi
    for path in $(echo "$2" | tr , ' '); do
        grep -q "has no $path path" "$folder/unit" || {
            echo "$1: the $path path ran, which this processor lacks"
            status=1
        }
    done
    for path in $(echo "$3" | tr , ' '); do
        ! grep -q "has no $path path" "$folder/unit" || {
            echo "$1: no $path path ran, which this processor has"
            status=1
        }
    done
    if ! $qemu "$replay" --tally 4294000000 4295000000 >"$folder/emulated" \
        2>"$folder/errors"; then
        echo "$1: the tally failed:"
        cat "$folder/errors"
        status=1
    elif ! cmp -s "$folder/emulated" "$folder/native"; then
        echo "$1: the tally differs from the native one:"
        diff "$folder/emulated" "$folder/native" || true
        status=1
    fi
}

check Nehalem AVX2,AVX-512 portable
check Haswell AVX-512 AVX2,portable
exit $status
