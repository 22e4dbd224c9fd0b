#!/bin/sh
# windows_oracle_test.sh PROGRAM EMULATOR...: the Windows quimo-cup-replay
# under EMULATOR (Wine) against GNU date over the host's tzdata, which the
# Linux build reads: --list's seconds and local times over each New Year's
# hours and around each change of the clocks, year by year. Wine takes its
# Windows zone from the Unix TZ it starts with.
set -eu
program=$1
shift
emulator=$*
for tool in date:coreutils zdump:libc-bin; do
    command -v "${tool%%:*}" >/dev/null 2>&1 || {
        echo "${tool%%:*} is missing: install the Debian package ${tool#*:}"
        exit 1
    }
done
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cr=$(printf '\r')

# ZONE FIRST LAST [LEFT-OUT...]: the years compared. Left out are those
# where Wine's zone data does not follow tzdata: Wine keeps rules year by
# year for these zones from 2000 on, and before that changes the clocks on
# other days than tzdata (New York, Sydney and Auckland before 2000; Berlin
# before the EU's rules of 1996, and with summer time before Germany had
# any, in 1980). Of Fiji, whose rules differ from one year to the next,
# Wine follows tzdata at the New Year of 2022, where the local year's rules
# are not UTC's year's.
zones='America/New_York 2000 2026
Europe/Berlin 1996 2026
Australia/Sydney 2000 2026
Pacific/Auckland 2000 2026
Pacific/Fiji 2022 2022'

# The ranges, "ZONE FROM TO" a line: a few seconds at the local New Year
# and half an hour either side; each change of the clocks, two seconds
# either side. Wine writes the lines slowly, and starts a program fast.
printf '%s\n' "$zones" | while read -r zone first last skipped; do
    [ -e "/usr/share/zoneinfo/$zone" ] || {
        echo "no time zone data for $zone: install the Debian package tzdata"
        exit 1
    }
    year=$first
    while [ "$year" -le "$last" ]; do
        case " $skipped " in
        *" $year "*) ;;
        *)
            new_year=$(TZ=$zone date -d "$year-01-01 00:00:00" +%s)
            for at in $((new_year - 1800)) "$new_year" $((new_year + 1800)); do
                echo "$zone $((at - 2)) $((at + 1))"
            done
            # zdump shows each change as its last second before and its
            # first after; the first's UTC date-time is the fields 3 to 6.
            if [ "$first" != "$last" ]; then
                zdump -v -c "$year,$((year + 1))" "$zone" |
                    awk '/isdst=/ { if (++n % 2 == 0) print $3, $4, $5, $6 }' |
                    TZ=UTC date -f - +%s | while read -r change; do
                    echo "$zone $((change - 2)) $((change + 2))"
                done
            fi
            ;;
        esac
        year=$((year + 1))
    done
done >"$work/ranges"

status=0
count=0
while read -r zone from to; do
    count=$((count + 1))
    # shellcheck disable=SC2086 # the emulator's words
    if ! TZ=$zone $emulator "$program" --list "$from" "$to" \
        </dev/null >"$work/out" 2>"$work/err"; then
        echo "$zone: --list $from $to failed:"
        cat "$work/err"
        status=1
        continue
    fi
    tr -d "$cr" <"$work/out" | cut -f 1,2 >"$work/windows"
    seq "$from" "$to" | sed 's/^/@/' |
        TZ=$zone date -f - '+%s	%Y-%m-%dT%H:%M:%S%:z' >"$work/linux"
    if ! cmp -s "$work/windows" "$work/linux"; then
        echo "$zone: --list $from $to differs from date (< Windows, > date):"
        diff "$work/windows" "$work/linux" | head -n 10
        status=1
    fi
done <"$work/ranges"
[ "$count" -gt 200 ] || {
    echo "only $count ranges compared"
    status=1
}
echo "$count ranges compared"
exit "$status"
