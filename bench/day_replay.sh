#!/bin/sh
# day_replay.sh [BUILD_DIR]: times the README's check of a day,
# seq 1797724800 1797811199 | xargs quimo-cup-replay, against the same with
# xargs /bin/true, the floor of starting the programs; the output goes to
# /dev/null and to a pipe. Everything runs on one processor (CORE, 1 unless
# set), ROUNDS rounds (5 unless set) taking turns, each of RUNS runs (10
# unless set) of every command; prints each command's median per round,
# then the least and the median of the rounds' ratios to xargs /bin/true.
set -eu
. "$(dirname "$0")/built_replay.sh"

core=${CORE:-1}
folder=$(mktemp -d)
trap 'rm -rf "$folder"' EXIT
day="seq 1797724800 1797811199"
for round in $(seq "${ROUNDS:-5}"); do
    hyperfine --warmup 2 --runs "${RUNS:-10}" \
        --export-csv "$folder/$round.csv" \
        -n "xargs /bin/true" \
        "taskset -c $core sh -c '$day | xargs /bin/true'" \
        -n "xargs quimo-cup-replay" \
        "taskset -c $core sh -c '$day | xargs $program >/dev/null'" \
        -n "xargs quimo-cup-replay | cat" \
        "taskset -c $core sh -c '$day | xargs $program | cat >/dev/null'" \
        >/dev/null
done

echo "median ms per round: xargs /bin/true, xargs quimo-cup-replay, into cat:"
for round in $(seq "${ROUNDS:-5}"); do
    awk -F, 'NR > 1 { median[NR - 1] = $4 * 1e3 }
        END { printf "  %7.2f %7.2f (%.2fx) %7.2f (%.2fx)\n", median[1],
            median[2], median[2] / median[1], median[3],
            median[3] / median[1] }' "$folder/$round.csv"
done | tee "$folder/rounds"
for column in 3 5; do
    tr -d '()x' <"$folder/rounds" | sort -n -k"$column" |
        awk -v column="$column" '{ ratio[NR] = $column }
        END { printf "  %s: ratio least %.2f, median %.2f\n",
            column == 3 ? "to /dev/null" : "into cat", ratio[1],
            ratio[int((NR + 1) / 2)] }'
done
