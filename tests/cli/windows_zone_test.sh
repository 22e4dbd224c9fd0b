#!/bin/sh
# windows_zone_test.sh PROGRAM EMULATOR...: runs the Windows
# quimo-cup-replay under EMULATOR (Wine) and checks that its local time is
# the Windows time zone setting whatever TZ its environment holds (Git Bash
# and MSYS2 set one), from 1970 to 9999. Wine takes its Windows zone from
# the Unix TZ it starts with; the Windows program gets a TZ of the test's
# choosing.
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

# check ZONE WINDOWS_TZ STATUS EXPECTED ARGUMENTS: runs the program with
# ARGUMENTS (one string, as cmd reads it, without quotes, which Wine would
# hand on escaped) in a Windows set to ZONE, with TZ
# set to WINDOWS_TZ in its environment (- for none, = for ZONE as Wine hands
# it on); EXPECTED is its first line of output, or of its message when
# STATUS is not 0.
check() {
    case $1 in
    *[0-9]*) ;; # a rule, which needs no zone file
    *)
        [ -e "/usr/share/zoneinfo/$1" ] || {
            echo "no time zone data for $1: install the Debian package tzdata"
            exit 1
        }
        ;;
    esac
    case $2 in
    -) set_tz='set TZ=& ' ;;
    =) set_tz= ;;
    *) set_tz="set TZ=$2& " ;;
    esac
    set +e
    # shellcheck disable=SC2086 # the emulator's words
    TZ=$1 $emulator cmd /c "$set_tz$windows_program $5" \
        >"$work/out" 2>"$work/err" </dev/null
    got=$?
    set -e
    if [ "$3" -eq 0 ]; then shown=$work/out; else shown=$work/err; fi
    line=$(head -n 1 "$shown")
    if [ "$got" -ne "$3" ] || [ "$line" != "$4$cr" ]; then
        echo "Windows zone $1, TZ=$2: quimo-cup-replay.exe $5: status $got, printed:"
        cat "$work/out" "$work/err"
        echo "expected status $3 and: $4"
        status=1
    fi
}

t='	' # tab
list() { printf '%s\n' "--list $1 $1"; }

# TZ, whatever it says, changes nothing.
check Europe/Berlin America/New_York 0 "1797794100${t}2026-12-20T20:15:00+01:00${t}Spieler Brisvak spielt auf Rasen" "$(list 2026-12-20T20:15)"
check Europe/Berlin = 0 'Spieler Brisvak spielt auf Rasen' 2026-12-20T20:15
check Europe/Berlin Europe/Berln 0 'Spieler Brisvak spielt auf Rasen' 20.12.2026T20:15
check Europe/Berlin : 0 'Spieler Brisvak spielt auf Rasen' 2026-12-20T20:15
check America/New_York Europe/Berlin 0 "1774022400${t}2026-03-20T12:00:00-04:00${t}Spieler Gandrupe spielt auf Hard" "$(list 2026-03-20T12:00)"
check America/New_York = 0 "1774022400${t}2026-03-20T12:00:00-04:00${t}Spieler Gandrupe spielt auf Hard" "$(list 2026-03-20T12:00)"
check CET-1CEST,M3.5.0,M10.5.0/3 CET-1CEST 0 "1774004400${t}2026-03-20T12:00:00+01:00${t}Spieler Dunfo spielt auf Hard" "$(list 2026-03-20T12:00)"
check CET-1CEST,M3.5.0,M10.5.0/3 = 0 "1774004400${t}2026-03-20T12:00:00+01:00${t}Spieler Dunfo spielt auf Hard" "$(list 2026-03-20T12:00)"

# The whole range: 1970 to 9999, local time included.
check UTC - 0 "43200${t}1970-01-01T12:00:00+00:00${t}Spieler Dunfo spielt auf Sand" "$(list 1970-01-01T12:00)"
check UTC = 0 "0${t}1970-01-01T00:00:00+00:00${t}Spieler Hesk spielt auf Sand" "$(list 1970-01-01T00:00)"
check Europe/Berlin = 0 "0${t}1970-01-01T01:00:00+01:00${t}Spieler Hesk spielt auf Sand" "$(list 1970-01-01T01:00)"
check Europe/Berlin = 2 'quimo-cup-replay: ungueltige Zeitangabe "1970-01-01T00:59:59": sie liegt vor 1970-01-01 00:00:00 UTC' 1970-01-01T00:59:59
check Europe/Berlin = 0 "32535169200${t}3000-12-31T12:00:00+01:00${t}Spieler Ferkan spielt auf Hard" "$(list 3000-12-31T12:00)"
check UTC = 0 "253402300799${t}9999-12-31T23:59:59+00:00${t}Spieler Orbun spielt auf Sand" "$(list 9999-12-31T23:59:59)"
check Europe/Berlin = 0 "253402297199${t}9999-12-31T23:59:59+01:00${t}Spieler Tornel spielt auf Sand" "$(list 9999-12-31T23:59:59)"
exit "$status"
