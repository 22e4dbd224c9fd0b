# shellcheck shell=sh
# run_program COMMAND...: runs the command through the build's launcher, the
# emulator of a cross build (QUIMO_LAUNCHER, set by ctest), if there is one.
run_program() {
    # shellcheck disable=SC2086 # the launcher is a command line on purpose
    ${QUIMO_LAUNCHER:-} "$@"
}

# replay_second SECOND COMMAND...: runs the command with "-replay" after its
# last word, that is quimo-cup-replay beside the quimo-cup that the command
# starts, for SECOND.
replay_second() {
    second=$1
    shift
    words=$#
    count=0
    for word; do
        count=$((count + 1))
        [ "$count" -eq "$words" ] && word=$word-replay
        set -- "$@" "$word"
    done
    shift "$words"
    run_program "$@" "$second"
}

# check_announcement COMMAND...: runs the command that starts quimo-cup with
# stdin from /dev/null and fails unless it ends with status 0 and prints the
# three lines of a run, its pairing the one that quimo-cup-replay gives for
# the second of the run (see replay_second).
check_announcement() {
    # A run that starts and ends within one second shows that second's draw.
    tries=0
    while :; do
        # quimo-cup's time() reads the kernel's coarse clock, which may show
        # the last second for a tick after date's clock has moved on: start
        # clear of the edges of a second.
        while [ "$(date +%N)" -lt 050000000 ] ||
            [ "$(date +%N)" -gt 900000000 ]; do
            sleep 0.02
        done
        before=$(date +%s)
        status=0
        # The x keeps the trailing newlines that $(...) would strip.
        output=$(run_program "$@" </dev/null && echo x) || status=$?
        [ "$(date +%s)" = "$before" ] && break
        tries=$((tries + 1))
        [ "$tries" -lt 20 ] || {
            echo "$* never ran within one second"
            return 1
        }
    done
    if [ "$status" -ne 0 ]; then
        echo "$* ended with status $status"
        return 1
    fi
    replayed=$(replay_second "$before" "$@") || {
        echo "the replay of $* for $before failed"
        return 1
    }
    expected=$(printf 'Grendac Zufallsgenerator fuer den Quimo-Cup\n\n%s\nx' \
        "$replayed")
    if [ "$output" != "$expected" ]; then
        printf '%s printed in second %s, where "%s" is drawn, instead:\n%s' \
            "$*" "$before" "$replayed" "${output%x}"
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
