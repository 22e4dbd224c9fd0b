# shellcheck shell=sh
# check_announcement PROGRAM: runs PROGRAM with stdin from /dev/null and
# fails unless it prints the three lines of a run and ends with status 0.
check_announcement() {
    status=0
    # The x keeps the trailing newlines that $(...) would strip.
    output=$("$1" </dev/null && echo x) || status=$?
    if [ "$status" -ne 0 ]; then
        echo "$1 ended with status $status"
        return 1
    fi
    output=${output%x}
    if [ "$(printf '%s' "$output" | wc -l)" -ne 3 ] ||
        [ "${output%?}" = "$output" ] ||
        [ "$(printf '%s' "$output" | sed -n 1p)" != \
            'Grendac Zufallsgenerator fuer den Quimo-Cup' ] ||
        [ -n "$(printf '%s' "$output" | sed -n 2p)" ] ||
        ! printf '%s' "$output" | sed -n 3p |
        grep -Eqx 'Spieler [A-Za-z]+ spielt auf (Sand|Hard|Rasen)'; then
        printf '%s printed instead:\n%s' "$1" "$output"
        return 1
    fi
}

# check_replay PROGRAM: fails unless PROGRAM replays second 42 as it should.
check_replay() {
    replayed=$("$1" 42) || {
        echo "$1 42 failed"
        return 1
    }
    [ "$replayed" = "Spieler Hesk spielt auf Rasen" ] || {
        printf '%s 42 printed instead:\n%s\n' "$1" "$replayed"
        return 1
    }
}
