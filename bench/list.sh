#!/bin/sh
# list.sh [BUILD_DIR]: times quimo-cup-replay --list of a day (86,400
# lines) against cat of the same bytes, into a file and into a pipe, on one
# processor (CORE, 1 unless set): ROUNDS rounds (5 unless set) that take
# turns, each of RUNS runs (10 unless set) of every command; prints each
# command's median per round, then the least and the median of the rounds'
# ratios of list to cat.
set -eu
. "$(dirname "$0")/built_replay.sh"

core=${CORE:-1}
folder=$(mktemp -d)
trap 'rm -rf "$folder"' EXIT
day="1797724800 1797811199"
# shellcheck disable=SC2086 # the day is two words
"$program" --list $day >"$folder/day"
echo "a day's list: $(wc -l <"$folder/day") lines, $(wc -c <"$folder/day") bytes"

for round in $(seq "${ROUNDS:-5}"); do
    for into in file pipe; do
        where=$folder/out
        [ "$into" = file ] || where=pipe
        hyperfine -N --warmup 2 --runs "${RUNS:-10}" --output="$where" \
            --export-csv "$folder/$round-$into.csv" \
            -n list "taskset -c $core $program --list $day" \
            -n cat "taskset -c $core cat $folder/day" >/dev/null
    done
done

for into in file pipe; do
    echo "into a $into (median ms per round: list, cat, ratio):"
    for round in $(seq "${ROUNDS:-5}"); do
        awk -F, 'NR == 2 { list = $4 } NR == 3 { cat = $4 }
            END { printf "  %7.2f %7.2f %5.2f\n", list * 1e3, cat * 1e3,
                list / cat }' "$folder/$round-$into.csv"
    done | tee "$folder/$into.ratios"
    sort -n -k3 "$folder/$into.ratios" | awk '{ ratio[NR] = $3 }
        END { printf "  ratio least %.2f, median %.2f\n", ratio[1],
            ratio[int((NR + 1) / 2)] }'
done
