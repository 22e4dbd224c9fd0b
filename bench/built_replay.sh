# shellcheck shell=sh
# Sourced by the benchmarks with their arguments: sets build to the build
# folder given first (build unless given) and program to its
# quimo-cup-replay, ending the benchmark when that is not built, and
# installs hyperfine, which times them.
build=${1:-build}
program=$build/quimo-cup-replay
[ -x "$program" ] || {
    echo "$(basename "$0"): no $program; build it first" >&2
    exit 1
}
. "$(dirname "$0")/install_missing.sh"
install_missing hyperfine hyperfine
