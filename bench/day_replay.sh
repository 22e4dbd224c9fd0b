#!/bin/sh
# day_replay.sh [BUILD_DIR]: times the README's check of a day,
# seq 1797724800 1797811199 | xargs quimo-cup-replay, against the same with
# xargs /bin/true, the floor of starting the programs; the output goes to
# /dev/null and to a pipe.
set -eu
build=${1:-build}
program=$build/quimo-cup-replay
[ -x "$program" ] || {
    echo "day_replay.sh: no $program; build it first" >&2
    exit 1
}

. "$(dirname "$0")/install_missing.sh"
install_missing hyperfine hyperfine

day="seq 1797724800 1797811199"
hyperfine --warmup 3 --runs "${RUNS:-30}" \
    -n "xargs /bin/true" "$day | xargs /bin/true" \
    -n "xargs quimo-cup-replay" "$day | xargs $program >/dev/null" \
    -n "xargs quimo-cup-replay | cat" "$day | xargs $program | cat >/dev/null"
