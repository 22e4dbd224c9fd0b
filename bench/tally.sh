#!/bin/sh
# tally.sh [BUILD_DIR [OTHER_BUILD_DIR...]]: times quimo-cup-replay --tally
# of the first build over one day of seconds and over all 2^31 distinct
# seeds, then once each over ranges of one day, 2^31, 2^32 and 2^63 seconds,
# with the seeds each has to draw, its wall and processor time and how many
# processors it kept busy; then, on one processor, the processor time per
# seed of every build given, a Windows build (its .exe) under Wine, the
# builds taking turns, the least and the median of each and the median
# against the first's.
set -eu
. "$(dirname "$0")/built_replay.sh"
[ -x /usr/bin/time ] || install_missing /usr/bin/time time

echo "processors: $(nproc)"
hyperfine -N --warmup 20 --runs 200 --output null \
    -n "one day" "$program --tally 1797724800 1797811199"
hyperfine -N --warmup 1 --runs "${RUNS:-5}" --output null \
    -n "all 2^31 seeds" "$program --tally 0 2147483647"

# Seconds 2^31 apart draw alike, so a range never has more than 2^31 seeds
# to draw, however wide: ranges of 2^31, 2^32 and 2^63 seconds should take
# the same time, and a wider one that takes longer draws seeds again. A
# census that keeps all processors busy shows a processor time of about the
# processors times its wall time ("busy"); one near its wall time ran on one.
# "ns per seed" is processor time per seed drawn.
echo "each range once (/usr/bin/time):"
printf '  %-23s %20s %11s %7s %12s %5s %12s\n' range seconds "seeds drawn" \
    "wall s" "processor s" busy "ns per seed"
while read -r first last seconds seeds; do
    times=$( (/usr/bin/time -f '%e %U %S' \
        "$program" --tally "$first" "$last" >/dev/null) 2>&1 | tail -n 1)
    printf '%s\n' "$times" | awk -v range="$first $last" -v seconds="$seconds" \
        -v seeds="$seeds" '{
        processor = $2 + $3
        printf "  %-23s %20s %11s %7.2f %12.2f %5.1f %12.1f\n", range,
            seconds, seeds, $1, processor, ($1 > 0 ? processor / $1 : 0),
            processor / seeds * 1e9 }'
done <<'EOF'
1797724800 1797811199 86400 86400
0 2147483647 2147483648 2147483648
0 4294967295 4294967296 2147483648
0 9223372036854775807 9223372036854775808 2147483648
EOF

# 2^30 seeds on one processor (CORE, 1 unless set), the builds taking turns
# for ROUNDS rounds (5 unless set); Wine's start-up, a few hundred
# milliseconds, counts too, a few per cent of it.
seeds=1073741824
core=${CORE:-1}
times=$(mktemp)
trap 'rm -f "$times"' EXIT
[ $# -gt 0 ] || set -- "$build"
for round in $(seq "${ROUNDS:-5}"); do
    for folder in "$@"; do
        wine=
        replay=$folder/quimo-cup-replay
        if [ -x "$folder/quimo-cup-replay.exe" ]; then
            install_missing wine wine
            wine=wine
            replay=$folder/quimo-cup-replay.exe
        fi
        # shellcheck disable=SC2086 # no word for a native build
        /usr/bin/time -f "$folder %U %S" taskset -c "$core" $wine "$replay" \
            --tally 0 $((seeds - 1)) 2>&1 >/dev/null | tail -n 1 >>"$times"
    done
done
echo "one processor, $seeds seeds, ns per seed over ${ROUNDS:-5} rounds:"
awk -v seeds="$seeds" '{
        ns = ($2 + $3) * 1e9 / seeds
        if (!($1 in order)) { order[$1] = ++folders; name[folders] = $1 }
        runs[$1] = runs[$1] " " ns
    }
    END {
        for (i = 1; i <= folders; ++i) {
            n = split(runs[name[i]], sorted, " ")
            for (a = 1; a <= n; ++a)
                for (b = a + 1; b <= n; ++b)
                    if (sorted[b] < sorted[a]) {
                        t = sorted[a]; sorted[a] = sorted[b]; sorted[b] = t
                    }
            least = sorted[1]; median = sorted[int((n + 1) / 2)]
            if (i == 1) first = median
            printf "  %-16s least %5.2f  median %5.2f  (%.2fx)\n", name[i],
                least, median, median / first
        }
    }' "$times"
