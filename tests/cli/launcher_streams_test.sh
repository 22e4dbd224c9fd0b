#!/bin/sh
# launcher_streams_test.sh PROGRAM: the emulator that runs a cross build's
# programs (QUIMO_LAUNCHER) adds nothing of its own to their output, as the
# tests that compare it need: a bad argument gets exactly the program's two
# lines on standard error (under Wine, WINEDEBUG=-all keeps Wine's notes
# and Debian's wine wrapper's advice out) and nothing on standard output.
set -eu
program=$1
. "$(dirname "$0")/../support/announcement_check.sh"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
status=0
run_program "$program" x >"$work/out" 2>"$work/err" </dev/null || status=$?
tr -d '\r' <"$work/err" >"$work/lines"
if [ "$status" -ne 2 ] || [ -s "$work/out" ] ||
    [ "$(wc -l <"$work/lines")" -ne 2 ] ||
    ! sed -n 1p "$work/lines" | grep -q '^quimo-cup-replay: ' ||
    ! sed -n 2p "$work/lines" | grep -q '^Aufruf: quimo-cup-replay '; then
    echo "status $status; standard output:"
    cat "$work/out"
    echo "standard error:"
    cat "$work/err"
    echo "the launcher ($QUIMO_LAUNCHER) added to what the program wrote"
    exit 1
fi
echo "the launcher passes the program's streams as they are"
