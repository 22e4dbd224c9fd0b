#!/bin/sh
# seconds_sentences_test.sh SOURCE_DIR BUILD_DIR: where a document's prose
# says "N seconds after 1970 began, which is DATE TIME UTC", GNU date must
# give that date and time for N, and the sample that follows must show the
# draw of second N: a figure changed in a sentence while its sample stays
# is caught.
set -eu
source=$(cd "$1" && pwd)
build=$(cd "$2" && pwd)
. "$(dirname "$0")/../support/documents.sh"
status=0
found=0
for document in $(documents "$source" "$build"); do
    # Sentences wrap: the prose as one line, each code block as one word.
    facts=$(tr -d '\r' <"$document" | awk '
        /^```/ { block = !block; printf "%s", block ? " CODE[" : "] "; next }
        block { gsub(/ /, "_"); printf "%s_", $0; next }
        { printf "%s ", $0 }' |
        grep -o -E '[0-9]{9,} seconds after 1970 began, which is [0-9]{4}-[0-9]{2}-[0-9]{2} [0-9:]{8} UTC[^[]*CODE\[[^]]*\]' ||
        true)
    [ -n "$facts" ] || continue
    while IFS= read -r fact; do
        found=$((found + 1))
        second=${fact%% *}
        said=$(printf '%s\n' "$fact" | sed -E 's/.*which is ([0-9-]+ [0-9:]+) UTC.*/\1/')
        sample=${fact#*CODE[}
        real=$(date -u -d "@$second" '+%Y-%m-%d %H:%M:%S')
        [ "$said" = "$real" ] || {
            echo "${document#"$source"/}: second $second is $real UTC, not $said"
            status=1
        }
        case "_${sample}_" in
        *[!0-9]"$second"[!0-9]*) ;;
        *)
            echo "${document#"$source"/}: the sample after \"$second seconds after 1970 began\" does not show second $second: $sample"
            status=1
            ;;
        esac
    done <<END
$facts
END
done
[ "$found" -gt 0 ] || {
    echo "no document says \"N seconds after 1970 began, which is ... UTC\""
    exit 1
}
[ "$status" -ne 0 ] || echo "$found sentences of seconds agree with GNU date and their samples"
exit "$status"
