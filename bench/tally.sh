#!/bin/sh
# tally.sh [BUILD_DIR [OTHER_BUILD_DIR...]]: times quimo-cup-replay --tally
# of the first build over one day of seconds and over all 2^31 distinct
# seeds, wall time and processor time; then, on one processor, the
# processor time per seed of every build given, a Windows build (its .exe)
# under Wine, each against the first.
set -eu
build=${1:-build}
program=$build/quimo-cup-replay
[ -x "$program" ] || {
    echo "tally.sh: no $program; build it first" >&2
    exit 1
}

. "$(dirname "$0")/install_missing.sh"
install_missing hyperfine hyperfine
[ -x /usr/bin/time ] || install_missing /usr/bin/time time

echo "processors: $(nproc)"
hyperfine -N --warmup 20 --runs 200 --output null \
    -n "one day" "$program --tally 1797724800 1797811199"
hyperfine -N --warmup 1 --runs "${RUNS:-5}" --output null \
    -n "all 2^31 seeds" "$program --tally 0 2147483647"

echo "processor time of all 2^31 seeds (/usr/bin/time):"
/usr/bin/time -f '  %e s wall, %U s user, %S s system' \
    "$program" --tally 0 2147483647 >/dev/null

# 2^28 seeds on processor 0, the best of three runs; Wine's start-up, a few
# hundred milliseconds, counts too.
seeds=268435456
echo "one processor, $seeds seeds, ns per seed (best of 3):"
first=
for folder in "$@"; do
    if [ -x "$folder/quimo-cup-replay.exe" ]; then
        install_missing wine wine
        set -- wine "$folder/quimo-cup-replay.exe"
    else
        set -- "$folder/quimo-cup-replay"
    fi
    best=
    for _ in 1 2 3; do
        seconds=$(/usr/bin/time -f '%U %S' taskset -c 0 "$@" --tally 0 \
            $((seeds - 1)) 2>&1 >/dev/null | tail -n 1 |
            awk '{ print $1 + $2 }')
        best=$(echo "${best:-$seconds} $seconds" |
            awk '{ print ($2 < $1) ? $2 : $1 }')
    done
    per_seed=$(echo "$best $seeds" | awk '{ printf "%.2f", $1 * 1e9 / $2 }')
    first=${first:-$per_seed}
    echo "  $folder: $per_seed ns ($(echo "$per_seed $first" |
        awk '{ printf "%.2f", $1 / $2 }')x)"
done
