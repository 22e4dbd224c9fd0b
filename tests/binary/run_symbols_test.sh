#!/bin/sh
# run_symbols_test.sh NM PROGRAM: fails when quimo-cup holds code that only
# the replay calls, of its own or imported: threads, processors, the
# terminal's width, interrupts, the local time, the tally, the help's lines,
# the announcement of a seed. Without link-time optimisation only the split
# of the libraries keeps them out. PROGRAM's own main must be listed, so
# that a stripped program cannot pass.
set -eu
nm=$1
program=$2
. "$(dirname "$0")/../support/require_tool.sh"
require_tool "$nm" binutils

# Each symbol's name alone: no address, type, parameters or version.
names=$("$nm" -C "$program" | sed -e 's/^[0-9a-fA-F ]* [A-Za-z] //' \
    -e 's/[(@].*//') || {
    echo "$nm could not list the symbols of $program"
    exit 1
}
printf '%s\n' "$names" | grep -qx main || {
    echo "$program: no symbol main listed, so nothing else can be checked"
    exit 1
}
status=0
for symbol in error_is_terminal take_command_line local_zone_readable \
    local_date_time find_local_matches read_date_time_argument tally_seconds \
    add_census_blocks count_seeds seconds_hint_lines \
    draw_pairing compose_announcement pthread_create pthread_join sigaction \
    localtime_r localtime sched_getaffinity ioctl; do
    if printf '%s\n' "$names" | grep -qx "$symbol"; then
        echo "$program holds $symbol"
        status=1
    fi
done
exit "$status"
