#!/bin/sh
# census_table_test.sh WRITER FOLDER all | WRITER FOLDER BITS BLOCK...: the
# committed census tables of FOLDER against the seeds drawn one by one by
# WRITER (census_writer, started through QUIMO_LAUNCHER): "all" writes both
# tables anew, counting every seed, and fails on any difference; otherwise
# the rows of the given blocks of census_BITS.inc are counted and compared.
set -eu
writer=$1
folder=$2
shift 2
# shellcheck disable=SC2086 # the launcher is a command line
run() { ${QUIMO_LAUNCHER:-} "$writer" "$@"; }
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

status=0
if [ "$1" = all ]; then
    run 20 "$work/census_20.inc" 25 "$work/census_25.inc"
    for bits in 20 25; do
        cmp "$folder/census_$bits.inc" "$work/census_$bits.inc" || {
            echo "census_$bits.inc differs from the seeds counted anew:"
            diff "$folder/census_$bits.inc" "$work/census_$bits.inc" | head -5
            status=1
        }
    done
    exit "$status"
fi

bits=$1
shift
table=$folder/census_$bits.inc
# The rows start after the line "{".
rows_start=$(grep -nx '{' "$table" | cut -d: -f1)
[ -n "$rows_start" ] || {
    echo "$table has no line {"
    exit 1
}
for block in "$@"; do
    expected=$(sed -n "$((rows_start + block + 1))p" "$table")
    counted=$(run --blocks "$bits" "$block" 1 | tr -d '\r')
    [ -n "$counted" ] && [ "$counted" = "$expected" ] || {
        echo "block $block of census_$bits.inc:"
        echo "  table:   $expected"
        echo "  counted: $counted"
        status=1
    }
done
exit "$status"
