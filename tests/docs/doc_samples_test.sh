#!/bin/sh
# doc_samples_test.sh SOURCE_DIR BUILD_DIR: every document of the sources
# (see documents.sh) must show what the programs print.
#
# Samples are the ``` blocks of Markdown, the .nf blocks of a man page and
# the indented blocks of a text. In them:
# - "$ cmd" is run, and the lines below it, up to the next "$" line or the
#   end of the block, must be its output (if any is shown);
# - a block that starts with "$ quimo-cup", or ends in a pairing below
#   other text, is a run;
# - any other block is a list of commands shown without output, or, when it
#   holds tally rows, output: the output of the command just before it (a
#   tail of it, as a man page shows), else a copy of the census, which must
#   be a tail of what `quimo-cup-replay --tally 0 2147483647` prints;
# - a command that only runs the programs and text tools is run and must
#   succeed; one that counts `seq A B` through `uniq -c` must give the
#   counts the tally of A to B gives;
# - a line "Spieler X spielt auf Y" must be a pairing some second draws, a
#   line "PROGRAM: message" (in Markdown also a `...` span) what the program
#   prints, and "quimo-cup-replay VERSION" what --version prints.
# Anywhere, a version after "quimo-cup" must be the programs' version.
set -eu
source=$(cd "$1" && pwd)
build=$(cd "$2" && pwd)
. "$(dirname "$0")/../support/announcement_check.sh"
. "$(dirname "$0")/../support/documents.sh"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failed=0
fail() {
    printf '%s: %s\n' "${doc#"$source"/}" "$1"
    failed=1
}

# Documented commands run in $work, where build/, ./ and the PATH lead to
# the built programs (through the launcher of a cross build).
mkdir "$work/build" "$work/cache"
for program in quimo-cup quimo-cup-replay; do
    printf '#!/bin/sh\nexec %s "%s" "$@"\n' "${QUIMO_LAUNCHER:-}" \
        "$build/$program" >"$work/build/$program"
    chmod +x "$work/build/$program"
    ln -s "build/$program" "$work/$program"
done
run() {
    (cd "$work" && PATH="$work/build:$PATH" LC_ALL=C sh -c "$1" </dev/null)
}
# The same command, however the program is reached, as one key.
command_key() {
    printf '%s\n' "$1" |
        sed -e 's#\(^\|[ |]\)\(\./\)\{0,1\}\(build/\)\{0,1\}\(quimo-cup\)#\1\4#g' \
            -e 's/[[:space:]]\{1,\}/ /g'
}
# run_once COMMAND: runs it once per test and sets $out and $status to
# the files holding its output and its exit status.
run_once() {
    key=$(command_key "$1")
    out="$work/cache/$(printf '%s' "$key" | cksum | tr ' ' _)"
    status=$out.status
    if [ ! -f "$status" ]; then
        code=0
        run "$key" >"$out" 2>&1 || code=$?
        echo "$code" >"$status"
    fi
}

# What the documents are checked against.
version_line=$(run "quimo-cup-replay --version")
version=${version_line#quimo-cup-replay }
run_once "quimo-cup-replay --tally 0 2147483647"
census=$out
[ "$(cat "$status")" -eq 0 ] || {
    echo "the census failed:"
    cat "$census"
    exit 1
}
# A day of seconds draws every pairing there is.
run "seq 0 86399 | xargs quimo-cup-replay | sort -u" >"$work/pairings"
lost() {
    run_program "$build/$1" 42 </dev/null 2>&1 >/dev/full || true
}
lost quimo-cup >"$work/lost.quimo-cup"
lost quimo-cup-replay >"$work/lost.quimo-cup-replay"

# Writes each sample block of $doc to $work/block.NNN, in order, with the
# version filled in, roff escapes undone and a text's indentation removed;
# Markdown's `...` spans go to $work/spans.
split_blocks() {
    sed "s/@PROJECT_VERSION@/$version/g" "$doc" | tr -d '\r' >"$work/text"
    : >"$work/spans"
    case $doc in
    *.md)
        awk -v out="$work/block." '
            /^```/ {
                if (inside) close(file)
                else file = sprintf("%s%03d", out, ++n)
                inside = !inside; next
            }
            inside { print > file }' "$work/text"
        awk '/^```/ { inside = !inside; next } !inside' "$work/text" |
            grep -o '`[^`]*`' | tr -d '`' >"$work/spans" || true
        ;;
    *.1) sed -e 's/\\-/-/g' -e 's/\\e/\\/g' -e 's/\\&//g' "$work/text" |
        awk -v out="$work/block." '
            /^\.fi/ { close(file); inside = 0; next }
            /^\.nf/ { file = sprintf("%s%03d", out, ++n); inside = 1; next }
            inside { print > file }' ;;
    *)
        # A block is indented deeper than the text before it, after an
        # empty line; Windows commands are those of the built programs.
        sed -e 's#\.\\\(quimo-cup[-a-z]*\)\.exe#\1#g' "$work/text" |
            awk -v out="$work/block." '
            function indent(s) { match(s, /^ */); return RLENGTH }
            /^ *$/ { if (inside) blank++; else after_blank = 1; next }
            inside && indent($0) >= depth {
                for (; blank > 0; blank--) print "" > file
                print substr($0, depth + 1) > file; next
            }
            inside { close(file); inside = 0; after_blank = blank > 0 }
            after_blank && indent($0) > prose {
                inside = 1; blank = 0; after_blank = 0; depth = indent($0)
                file = sprintf("%s%03d", out, ++n)
                print substr($0, depth + 1) > file; next
            }
            { prose = indent($0); after_blank = 0 }' ;;
    esac
}

check_run_sample() {
    sed -n 1,2p "$1" >"$work/head"
    printf 'Grendac Zufallsgenerator fuer den Quimo-Cup\n\n' >"$work/banner"
    cmp -s "$work/head" "$work/banner" || fail "the banner lines differ: $(cat "$1")"
    line=$(sed -n 3p "$1")
    grep -qxF "$line" "$work/pairings" || fail "no second draws \"$line\""
    [ "$(wc -l <"$1")" -eq 3 ] || fail "a run prints three lines: $(cat "$1")"
}

# check_lines FILE: the pairings, the programs' lines and the version lines
# among the lines of FILE.
check_lines() {
    while IFS= read -r text; do
        text=$(printf '%s' "$text" | sed 's/^[[:space:]]*//')
        case $text in
        "Spieler "*" spielt "*)
            grep -qxF "$text" "$work/pairings" || fail "no second draws \"$text\""
            ;;
        "quimo-cup-replay: "[0-9]*" % gezaehlt") ;; # on a terminal: the tally test's
        "quimo-cup: "* | "quimo-cup-replay: "*)
            grep -qxF "$text" "$work/lost.${text%%:*}" ||
                fail "\"$text\" is not what ${text%%:*} prints: $(cat "$work/lost.${text%%:*}")"
            ;;
        quimo-cup*)
            if printf '%s\n' "$text" | grep -Eqx "$version_pattern"; then
                [ "$text" = "$version_line" ] ||
                    fail "\"$text\" is not what --version prints: $version_line"
            fi
            ;;
        esac
    done <"$1"
}

version_pattern='quimo-cup(-replay)? [0-9]+(\.[0-9]+)+'
# A block of lines the programs print, shown without the command.
is_output() {
    ! grep -Evx "(quimo-cup(-replay)?: .*|$version_pattern|Spieler .* spielt .*|)" "$1" >/dev/null
}
is_tally() {
    grep -Eq '^(Anzahl[[:space:]]+Prozent|[0-9]+[[:space:]]+[0-9]+\.[0-9]+[[:space:]])' "$1"
}
# A table with its columns joined by one space.
squeezed() {
    sed -e 's/[[:space:]]\{1,\}/ /g' -e '/^ *$/d' "$1"
}
# check_tail SHOWN OUTPUT WHAT: SHOWN must be the last lines of OUTPUT.
check_tail() {
    squeezed "$1" >"$work/shown"
    squeezed "$2" | tail -n "$(wc -l <"$work/shown")" >"$work/tail"
    cmp -s "$work/shown" "$work/tail" ||
        fail "these rows are not $3: $(diff "$work/tail" "$work/shown" | grep '^>' | head -5)"
}

# Runs the programs and text tools only: what builds, installs or needs
# root is left to CI and the install and package tests.
runnable() {
    case $1 in *'$('* | *'`'* | *'>'[!\&]* | *'<'*) return 1 ;; esac
    printf '%s\n' "$1" | sed 's/&&\|||\|;/|/g' | tr '|' '\n' | awk '
        BEGIN { ok = 1 }
        {
            i = 1
            if ($1 == "xargs")
                for (i = 2; i <= NF && ($i ~ /^-/ || $i ~ /^[0-9]+$/); i++) ;
            if ($i !~ /^(quimo-cup|quimo-cup-replay|seq|sort|uniq|cut|head|tail|wc|tr|grep|date)$/)
                ok = 0
        }
        END { exit !ok }'
}

# check_command COMMAND: a command shown without output. Sets $pending to
# the file of its output where it was run, for the block after it.
check_command() {
    pending=
    shown_cmd=$1
    key=$(command_key "$1")
    runnable "$key" || {
        printf 'not run (builds, installs or needs more than the programs): %s\n' "$1"
        return
    }
    run_once "$key"
    printf 'ran: %s\n' "$1"
    [ "$(cat "$status")" -eq 0 ] ||
        fail "\"$shown_cmd\" fails with status $(cat "$status"): $(head -3 "$out")"
    pending=$out
    case $key in
    "seq "*" | "*"uniq -c")
        set -f
        # shellcheck disable=SC2086 # the words of the command
        set -- $key
        set +f
        run_once "quimo-cup-replay --tally $2 $3"
        awk -v seconds=$(($3 - $2 + 1)) '
            FNR == NR { split($0, row, "\t"); if (NR > 1) count[row[3]] = row[1]; next }
            {
                n = $0; sub(/^ */, "", n); sub(/ .*/, "", n)
                sub(/^ *[0-9]+ /, ""); total += n; found = 0
                for (text in count)
                    if ((text == $0 || substr(text, length(text) - length($0)) == " " $0) && count[text] == n)
                        found = 1
                if (!found) { print "  " n " " $0 ": no such count in the tally"; bad = 1 }
            }
            END {
                if (total != seconds) { print "  counts " total " seconds, not " seconds; bad = 1 }
                exit bad
            }' "$out" "$pending" >"$work/counted" ||
            fail "\"$shown_cmd\" does not count as the tally does: $(cat "$work/counted")"
        ;;
    esac
}

documents=$(documents "$source" "$build")
case $documents in
*"$source/README.md"*) ;;
*)
    echo "no README.md among the documents found: $documents"
    exit 1
    ;;
esac

for doc in $documents; do
    echo "checking ${doc#"$source"/}"
    rm -f "$work"/block.*
    split_blocks
    grep -Eo 'quimo-cup(-replay)?[-_ ][0-9]+\.[0-9]+\.[0-9]+' "$work/text" |
        grep -v "[-_ ]$version\$" | while IFS= read -r stale; do
        echo "${doc#"$source"/}: \"$stale\" is not version $version"
    done | grep . && failed=1
    check_lines "$work/spans"
    pending=
    for block in "$work"/block.*; do
        [ -f "$block" ] || continue
        check_lines "$block"
        first=$(sed -n 1p "$block")
        case $first in
        '$ quimo-cup')
            sed 1d "$block" >"$work/sample"
            check_run_sample "$work/sample"
            pending=
            continue
            ;;
        'Spieler '*) ;;
        *)
            # Text above a pairing: a run, banner and all.
            if ! grep -q '^\$ ' "$block" &&
                sed -n '$p' "$block" | grep -q '^Spieler .* spielt '; then
                check_run_sample "$block"
                pending=
                continue
            fi
            ;;
        esac
        if grep -q '^\$ ' "$block"; then
            # Splits the block into commands and the output shown for each.
            rm -f "$work"/step.*
            awk -v out="$work/step." '
                /^\$ / { file = sprintf("%s%03d", out, ++n); print substr($0, 3) > (file ".cmd"); close(file ".cmd"); printf "" > (file ".out"); next }
                n { print >> (file ".out") }' "$block"
            pending=
            for step in "$work"/step.*.cmd; do
                cmd=$(cat "$step")
                shown=${step%.cmd}.out
                if [ -s "$shown" ]; then
                    pending=
                    run_once "$cmd"
                    cmp -s "$out" "$shown" ||
                        fail "\"$cmd\" prints $(cat "$out"), not $(cat "$shown")"
                else
                    check_command "$cmd"
                fi
            done
        elif is_output "$block"; then
            pending=
        elif is_tally "$block"; then
            if [ -n "$pending" ]; then
                check_tail "$block" "$pending" "what the command before them prints"
            else
                check_tail "$block" "$census" "the census's"
            fi
            pending=
        else
            # One command a line, a trailing backslash joining lines.
            sed -e ':a' -e '/\\$/N; s/\\\n//; ta' "$block" >"$work/commands"
            while IFS= read -r cmd; do
                [ -n "$cmd" ] && check_command "$cmd"
            done <"$work/commands"
        fi
    done
done
exit "$failed"
