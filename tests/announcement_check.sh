# shellcheck shell=sh
# run_program COMMAND...: runs the command through the build's launcher, the
# emulator of a cross build (QUIMO_LAUNCHER, set by ctest), if there is one.
run_program() {
    # shellcheck disable=SC2086 # the launcher is a command line on purpose
    ${QUIMO_LAUNCHER:-} "$@"
}

# check_announcement COMMAND...: runs the command that starts quimo-cup with
# stdin from /dev/null and fails unless it prints the three lines of a run
# and ends with status 0.
check_announcement() {
    status=0
    # The x keeps the trailing newlines that $(...) would strip.
    output=$(run_program "$@" </dev/null && echo x) || status=$?
    if [ "$status" -ne 0 ]; then
        echo "$* ended with status $status"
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
        printf '%s printed instead:\n%s' "$*" "$output"
        return 1
    fi
}

# check_replay COMMAND...: fails unless the command that starts
# quimo-cup-replay replays second 42 as it should.
check_replay() {
    replayed=$(run_program "$@" 42) || {
        echo "$* 42 failed"
        return 1
    }
    [ "$replayed" = "Spieler Hesk spielt auf Rasen" ] || {
        printf '%s 42 printed instead:\n%s\n' "$*" "$replayed"
        return 1
    }
}
