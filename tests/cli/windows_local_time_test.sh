#!/bin/sh
# windows_local_time_test.sh PROGRAM EMULATOR...: runs the Windows
# quimo-cup-replay under EMULATOR (Wine) in several time zones and checks the
# date-times it reads and the local times it lists. Wine takes its zone from
# the Unix TZ; the Windows environment must lack TZ, which the C runtime
# would read in a form of its own.
set -eu
program=$1
shift
emulator=$*
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
# cmd runs the program by its Windows path; the build path has no spaces.
windows_program="Z:$(printf '%s' "$program" | tr / '\\')"
cr=$(printf '\r')
status=0

# check ZONE STATUS EXPECTED ARGUMENTS: runs the program with ARGUMENTS (one
# string, as cmd reads it) in ZONE; EXPECTED is its first line of output, or
# of its message when STATUS is not 0.
check() {
    [ -e "/usr/share/zoneinfo/$1" ] || {
        echo "no time zone data for $1: install the Debian package tzdata"
        exit 1
    }
    set +e
    # shellcheck disable=SC2086 # the emulator's words
    TZ=$1 $emulator cmd /c "set TZ=& $windows_program $4" \
        >"$work/out" 2>"$work/err" </dev/null
    got=$?
    set -e
    if [ "$2" -eq 0 ]; then shown=$work/out; else shown=$work/err; fi
    line=$(head -n 1 "$shown")
    if [ "$got" -ne "$2" ] || [ "$line" != "$3$cr" ]; then
        echo "TZ=$1 quimo-cup-replay.exe $4: status $got, printed:"
        cat "$work/out" "$work/err"
        echo "expected status $2 and: $3"
        status=1
    fi
}

t='	' # tab
list() { printf '%s\n' "--list $1 $1"; }
bad='quimo-cup-replay: ungueltige Zeitangabe'

check Europe/Berlin 0 'Spieler Brisvak spielt auf Rasen' 2026-12-20T20:15:00
check Europe/Berlin 0 "1797794100${t}2026-12-20T20:15:00+01:00${t}Spieler Brisvak spielt auf Rasen" "$(list 2026-12-20T20:15)"
check Europe/Berlin 0 "1774745999${t}2026-03-29T01:59:59+01:00${t}Spieler Halvin spielt auf Sand" "$(list 2026-03-29T01:59:59)"
check Europe/Berlin 0 "1774746000${t}2026-03-29T03:00:00+02:00${t}Spieler Ferkan spielt auf Rasen" "$(list 2026-03-29T03:00)"
check Europe/Berlin 0 "1792888200${t}2026-10-25T02:30:00+02:00${t}Spieler Quarnib spielt auf Hard" "$(list 2026-10-25T02:30+02:00)"
check Europe/Berlin 0 "1792891800${t}2026-10-25T02:30:00+01:00${t}Spieler Zimmo spielt auf Hard" "$(list 2026-10-25T02:30+01:00)"
check Europe/Berlin 2 "$bad \"2026-03-29T02:30\": diese Ortszeit gibt es nicht, die Uhr wurde hier von +01:00 auf +02:00 vorgestellt" 2026-03-29T02:30
check Europe/Berlin 2 "$bad \"2026-10-25T02:30\": diese Ortszeit gibt es zweimal, die Uhr wurde hier zurueckgestellt: zuerst mit +02:00, dann mit +01:00; haengen Sie den gemeinten Abstand an" 2026-10-25T02:30
check America/New_York 0 "1793511000${t}2026-11-01T01:30:00-04:00${t}Spieler Dunfo spielt auf Rasen" "$(list 2026-11-01T05:30Z)"
check America/New_York 0 "1793514600${t}2026-11-01T01:30:00-05:00${t}Spieler Quarnib spielt auf Hard" "$(list 2026-11-01T06:30Z)"
check America/New_York 2 "$bad \"2026-03-08T02:00\": diese Ortszeit gibt es nicht, die Uhr wurde hier von -05:00 auf -04:00 vorgestellt" 2026-03-08T02:00
check UTC 0 "1797797700${t}2026-12-20T20:15:00+00:00${t}Spieler Pelkavy spielt auf Rasen" "$(list 2026-12-20T20:15)"
check UTC 2 "$bad \"2026-02-29T10:00\": diesen Tag gibt es nicht" 2026-02-29T10:00
exit "$status"
