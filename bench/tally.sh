#!/bin/sh
# tally.sh [BUILD_DIR]: times quimo-cup-replay --tally over one day of
# seconds and over all 2^31 distinct seeds, wall time and processor time.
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
