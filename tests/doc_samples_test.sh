#!/bin/sh
# doc_samples_test.sh BUILD_DIR DOC...: the samples in the README (``` blocks)
# and the man pages (.nf blocks) must show what the programs print. A "$ cmd"
# line is run and the lines below it, up to the next "$" line or the end of
# the block, must be its output (if any is shown); a block that starts with the banner must be
# a run's output; a line (in the README also a `...` span) that starts with
# "quimo-cup: Ausgabe" or "quimo-cup-replay: Ausgabe" must be the program's
# complaint about lost output.
set -eu
build=$1
shift
. "$(dirname "$0")/announcement_check.sh"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failed=0
fail() {
    printf '%s: %s\n' "$doc" "$1"
    failed=1
}

# A day of seconds draws every pairing there is.
seq 0 86399 | xargs ${QUIMO_LAUNCHER:-} "$build/quimo-cup-replay" | sort -u >"$work/pairings"
lost() {
    run_program "$build/$1" 42 </dev/null 2>&1 >/dev/full || true
}
lost quimo-cup >"$work/lost.quimo-cup"
lost quimo-cup-replay >"$work/lost.quimo-cup-replay"

# Writes each sample block of $doc to $work/block.N, roff escapes undone.
split_blocks() {
    case $doc in
    *.md) awk -v out="$work/block." '
        /^```/ { if (inside) close(file); else file = out (++n); inside = !inside; next }
        inside { print > file }' "$doc" ;;
    *) sed -e 's/\\-/-/g' -e 's/\\e/\\/g' -e 's/\\&//g' "$doc" |
        awk -v out="$work/block." '
        /^\.fi/ { close(file); inside = 0; next }
        /^\.nf/ { file = out (++n); inside = 1; next }
        inside { print > file }' ;;
    esac
}

# Documented commands run in $work, where build/ and the PATH lead to the
# built programs (through the launcher of a cross build).
mkdir "$work/build"
for program in quimo-cup quimo-cup-replay; do
    printf '#!/bin/sh\nexec %s "%s" "$@"\n' "${QUIMO_LAUNCHER:-}" \
        "$(cd "$build" && pwd)/$program" >"$work/build/$program"
    chmod +x "$work/build/$program"
done
run() {
    (cd "$work" && PATH="$work/build:$PATH" LC_ALL=C sh -c "$1")
}

check_run_sample() {
    sed -n 1,2p "$1" >"$work/head"
    printf 'Grendac Zufallsgenerator fuer den Quimo-Cup\n\n' >"$work/banner"
    cmp -s "$work/head" "$work/banner" || fail "the banner lines differ: $(cat "$1")"
    line=$(sed -n 3p "$1")
    grep -qxF "$line" "$work/pairings" || fail "no second draws \"$line\""
    [ "$(wc -l <"$1")" -eq 3 ] || fail "a run prints three lines: $(cat "$1")"
}

for doc; do
    rm -f "$work"/block.*
    split_blocks
    # The README also quotes complaints in `...` within its text.
    case $doc in
    *.md) grep -o '`quimo-cup[-a-z]*: Ausgabe [^`]*`' "$doc" | tr -d '`' \
        >"$work/block.quoted" || true ;;
    esac
    for block in "$work"/block.*; do
        [ -f "$block" ] || continue
        while IFS= read -r text; do
            case $text in
            "quimo-cup: Ausgabe "* | "quimo-cup-replay: Ausgabe "*)
                grep -qxF "$text" "$work/lost.${text%%:*}" ||
                    fail "\"$text\" is not what ${text%%:*} prints: $(cat "$work/lost.${text%%:*}")"
                ;;
            esac
        done <"$block"
        if [ "$(sed -n 1p "$block")" = '$ quimo-cup' ]; then
            sed 1d "$block" >"$work/sample"
            check_run_sample "$work/sample"
            continue
        fi
        if sed -n 1p "$block" | grep -q '^Grendac '; then
            check_run_sample "$block"
            continue
        fi
        # Splits the block into commands and the output shown for each.
        awk -v out="$work/step." '
            /^\$ / { file = out (++n); print substr($0, 3) > (file ".cmd"); close(file ".cmd"); printf "" > (file ".out"); next }
            n { print >> (file ".out") }' "$block"
        for cmd in "$work"/step.*.cmd; do
            [ -f "$cmd" ] || continue
            shown=${cmd%.cmd}.out
            # A command shown without its output is not run.
            [ -s "$shown" ] || continue
            run "$(cat "$cmd")" >"$work/got" 2>&1 || true
            cmp -s "$work/got" "$shown" ||
                fail "\"$(cat "$cmd")\" prints $(cat "$work/got"), not $(cat "$shown")"
        done
        rm -f "$work"/step.*
    done
done
exit "$failed"
