#!/bin/sh
# tally.sh [BUILD_DIR [OTHER_BUILD_DIR...]]: times quimo-cup-replay --tally
# of the first build, process start included (hyperfine), over the census,
# the ranges that draw the most seeds and one day; then tally_bench, the
# tally in-process, of every build given on one processor: a Windows build
# (its .exe) under Wine, a 32-bit ARM one under qemu-arm-static as an
# ARM1176 (the first Raspberry Pi), whose --tally of the widest-drawing
# range is also timed whole.
set -eu
. "$(dirname "$0")/built_replay.sh"

# Half a block of 2^20 seeds drawn at each end is the most any range draws.
block=1048576
worst_first=$((3 * block + block / 2))
worst_last=$((1000 * block + block / 2 - 1))
core=${CORE:-1}
# hyperfine on the processor, so that the programs it starts run there;
# then the median of each, which a loaded machine's outliers move less
# than the mean.
times=$(mktemp)
trap 'rm -f "$times"' EXIT
taskset -c "$core" hyperfine -N --warmup 20 --runs "${RUNS:-200}" \
    --output null --export-json "$times" \
    -n "census" "$program --tally 0 2147483647" \
    -n "every second" "$program --tally 0 9223372036854775807" \
    -n "half a block at each end" \
    "$program --tally $worst_first $worst_last" \
    -n "one day" "$program --tally 1797724800 1797811199"
echo "medians, ms:"
sed -n 's/^ *"\(command\|median\)": "*\([^",]*\).*/\2/p' "$times" |
    paste - - | awk -F '\t' '{ printf "  %-26s %7.2f\n", $1, $2 * 1000 }'

[ $# -gt 0 ] || set -- "$build"
for folder in "$@"; do
    echo "$folder: tally_bench on processor $core"
    if [ -x "$folder/bench/tally_bench.exe" ]; then
        install_missing wine wine
        taskset -c "$core" wine "$folder/bench/tally_bench.exe" | tr -d '\r'
    elif readelf -h "$folder/quimo-cup-replay" 2>/dev/null |
        grep -q 'Machine:.*ARM$'; then
        install_missing qemu-arm-static qemu-user-static
        taskset -c "$core" qemu-arm-static -cpu arm1176 \
            "$folder/bench/tally_bench" 5
        taskset -c "$core" hyperfine -N --warmup 1 --runs 5 --output null \
            -n "arm1176 half a block at each end" \
            "qemu-arm-static -cpu arm1176 $folder/quimo-cup-replay --tally \
$worst_first $worst_last"
    else
        taskset -c "$core" "$folder/bench/tally_bench"
    fi
done
