#!/bin/sh
# startup.sh [BUILD_DIR [STATIC_BUILD_DIR]]: times whole runs of quimo-cup
# and of quimo-cup-replay of one second (stdin from and stdout to
# /dev/null) beside /bin/true, the floor, and shuf over the sixteen names,
# the tool one would use instead; then the same runs taking turns, and the
# peak RSS of each. A second build folder, one made with
# -DQUIMO_CUP_STATIC=ON, adds its statically linked quimo-cup.
set -eu
build=${1:-build}
program=$build/quimo-cup
replay="$build/quimo-cup-replay 1797724800"
static_program=${2:+$2/quimo-cup}
for file in "$program" ${static_program:+"$static_program"}; do
    [ -x "$file" ] || {
        echo "startup.sh: no $file; build it first" >&2
        exit 1
    }
done

. "$(dirname "$0")/install_missing.sh"
install_missing hyperfine hyperfine
[ -x /usr/bin/time ] || install_missing /usr/bin/time time

# The sixteen entries of the player table, as the program has them.
names=$(sed -n '/player_names/,/};/p' "$(dirname "$0")/../announce/names.cpp" |
    grep -o '"[A-Za-z]*"' | tr -d '"' | tr '\n' ' ')
# shellcheck disable=SC2086 # one word a name
[ "$(printf '%s\n' $names | wc -l)" -eq 16 ] || {
    echo "startup.sh: no player table of 16 names in announce/names.cpp" >&2
    exit 1
}
shuf_command="shuf -n1 -e $names"

csv=$(mktemp)
log=$(mktemp)
trap 'rm -f "$csv" "$log"' EXIT
# hyperfine gives every command /dev/null as its standard input.
hyperfine -N --warmup 100 --runs "${RUNS:-2000}" --output null \
    --export-csv "$csv" -n true /bin/true -n quimo-cup "$program" \
    -n "replay one second" "$replay" \
    ${static_program:+-n static "$static_program"} \
    -n shuf "$shuf_command" >"$log" 2>&1 || {
    cat "$log" >&2
    exit 1
}

echo "wall time (hyperfine, ${RUNS:-2000} runs each):"
awk -F, 'NR == 2 { floor = $4 }
    NR > 1 {
        printf "  %-18s mean %7.1f us  median %7.1f us  %.2fx /bin/true median\n",
            $1, $2 * 1e6, $4 * 1e6, $4 / floor
    }' "$csv"

if [ -x "$build/bench/interleaved_startup" ]; then
    echo "wall time (taking turns, ${RUNS:-2000} runs each):"
    "$build/bench/interleaved_startup" "${RUNS:-2000}" /bin/true "$program" \
        "$replay" \
        ${static_program:+"$static_program"}
fi

echo "peak RSS (/usr/bin/time -f %M, median of 9 runs):"
peak_rss() {
    for _ in 1 2 3 4 5 6 7 8 9; do
        /usr/bin/time -f %M "$@" </dev/null 2>&1 >/dev/null
    done | sort -n | sed -n 5p
}
printf '  %-10s %6s KiB\n' true "$(peak_rss /bin/true)"
printf '  %-10s %6s KiB\n' quimo-cup "$(peak_rss "$program")"
# shellcheck disable=SC2086 # the program and its second
printf '  %-10s %6s KiB\n' replay "$(peak_rss $replay)"
[ -z "$static_program" ] ||
    printf '  %-10s %6s KiB\n' static "$(peak_rss "$static_program")"
# shellcheck disable=SC2086 # the names are words on purpose
printf '  %-10s %6s KiB\n' shuf "$(peak_rss $shuf_command)"
