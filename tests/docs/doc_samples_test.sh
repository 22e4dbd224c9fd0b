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
# Anywhere, a version after "quimo-cup" must be the programs' version. In
# the prose, each figure its table of facts names (see marked_figures) must be
# what the programs tell of it: the tallies, the exit statuses, how much of an
# argument a message shows, the ranges the replay takes, the generator's
# constants; the commands a text quotes are run as the shown ones are, and
# "sha256sum -c SHA256SUMS" in a folder with one download and its checksums.
set -eu
source=$(cd "$1" && pwd)
build=$(cd "$2" && pwd)
. "$(dirname "$0")/../support/announcement_check.sh"
. "$(dirname "$0")/../support/documents.sh"
. "$(dirname "$0")/../support/require_tool.sh"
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

# run_once_on_terminal COMMAND: as run_once, with the command's stdout and
# stderr a terminal unless it redirects them, as in the terminal session a
# document shows; what a line of it shows after carriage returns is what
# stays on the screen. Counts are run as run_once does: a terminal would
# show their progress line.
run_once_on_terminal() {
    case $1 in
    *--tally*)
        run_once "$1"
        return
        ;;
    esac
    key=$(command_key "$1")
    out="$work/cache/terminal.$(printf '%s' "$key" | cksum | tr ' ' _)"
    status=$out.status
    if [ ! -f "$status" ]; then
        require_tool script bsdutils
        code=0
        (cd "$work" && PATH="$work/build:$PATH" LC_ALL=C SHELL=/bin/sh \
            script -qec "exec </dev/null; $key" /dev/null </dev/null \
            >"$out.screen") || code=$?
        sed -e 's/\r$//' -e 's/.*\r//' "$out.screen" >"$out"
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

# The facts the documents' figures (see marked_figures) must state,
# "NAME<tab>VALUE" a line, each computed here from what the programs print.
# tally_facts TALLY PREFIX: the figures of a tally's table, as PREFIX.NAME.
tally_facts() {
    awk -F '\t' -v p="$2." '
        function pick(kind, value, text) {
            if (!(kind in most) || value + 0 > most[kind] + 0) { most[kind] = value; most_text[kind] = text }
            if (!(kind in least) || value + 0 < least[kind] + 0) { least[kind] = value; least_text[kind] = text }
        }
        function row(name, value) { printf "%s%s\t%s\n", p, name, value }
        function stray(share, ideal, off) {
            off = share - ideal; if (off < 0) off = -off
            return off
        }
        NR == 1 { next }
        $3 ~ /Sekunden insgesamt$/ { total = $1; next }
        $3 ~ /^Spieler Tornel spielt / { pick("tornel_pairing", $1, $3); share["tornel_pairing " $1] = $2; pairings++; next }
        $3 ~ /^Spieler .* spielt / { pick("pairing", $1, $3); share["pairing " $1] = $2; pairings++; next }
        $3 == "Spieler Tornel" { tornel = $1; tornel_share = $2; next }
        $3 ~ /^Spieler / { pick("name", $1, $3); share["name " $1] = $2; names[$3] = $2; next }
        $3 ~ /^auf / { pick("court", $1, $3); share["court " $1] = $2; courts[$3] = $2; court[substr($3, 5)] = $1 }
        END {
            entries = sprintf("%.0f", total / least["name"])
            row("seconds", total)
            row("pairings", pairings)
            row("entries", entries)
            row("tornel_entries", sprintf("%.0f", tornel / (total / entries)))
            row("courts", length(courts))
            for (kind in most) {
                row(kind "_most", most[kind]); row(kind "_least", least[kind])
                row(kind "_most_share", share[kind " " most[kind]])
                row(kind "_least_share", share[kind " " least[kind]])
            }
            for (kind in most_text) {
                name = most_text[kind]; sub(/^(Spieler|auf) /, "", name); row(kind "_most_text", name)
                name = least_text[kind]; sub(/^(Spieler|auf) /, "", name); row(kind "_least_text", name)
            }
            for (c in court) row("court." c, court[c])
            ideal = total / entries
            row("name_ideal", sprintf("%.0f", ideal))
            row("tornel_ideal", sprintf("%.0f", 2 * ideal))
            row("tornel", tornel)
            row("tornel_share", tornel_share)
            row("name_excess", most["name"] - ideal)
            row("name_extra_in", sprintf("%.0f", most["name"] / (most["name"] - ideal) / 100) * 100)
            row("court_ideal", sprintf("%.0f", total / length(courts)))
            for (n in names) if (stray(names[n], 100 / entries) > name_stray) name_stray = stray(names[n], 100 / entries)
            if (stray(tornel_share, 200 / entries) > name_stray) name_stray = stray(tornel_share, 200 / entries)
            row("name_stray", sprintf("%.4f", name_stray))
            for (c in courts) if (stray(courts[c], sprintf("%.4f", 100 / length(courts))) > court_stray) court_stray = stray(courts[c], sprintf("%.4f", 100 / length(courts)))
            row("court_stray", sprintf("%.4f", court_stray))
            row("name_ideal_share", sprintf("%g", 100 / entries))
            row("tornel_ideal_share", sprintf("%g", 200 / entries))
            row("pairing_ideal_share", sprintf("%.4f", 100 / entries / length(courts)))
            row("tornel_pairing_ideal_share", sprintf("%.4f", 200 / entries / length(courts)))
            row("court_ideal_share", sprintf("%.4f", 100 / length(courts)))
            # One standard deviation of a count, were the draws independent.
            row("name_deviation", sprintf("%.0f", sqrt(total / entries * (1 - 1 / entries))))
            row("court_deviation", sprintf("%.0f", sqrt(total / length(courts) * (1 - 1 / length(courts)))))
        }' "$1"
}
# status COMMAND: the exit status of the command, run as the documents' are.
status_of() {
    code=0
    run "$1" >/dev/null 2>&1 || code=$?
    echo "$code"
}
# accepted ARGUMENT: whether the replay takes it.
accepted() {
    [ "$(status_of "quimo-cup-replay '$1'")" -eq 0 ] && echo yes || echo no
}
# header_constant FILE NAME: the value a constant of the sources is set to.
header_constant() {
    sed -n "s/.* $2 = \([0-9][0-9]*\)u\{0,1\};.*/\1/p" "$source/$1" | grep . ||
        echo "(no constant $2 in $1)"
}
day_start=$(TZ=UTC0 date -d 2026-12-20 +%s)
run_once "quimo-cup-replay --tally $day_start $((day_start + 86399))"
day=$out
long=$(printf '%0300d' 0 | tr 0 x)
{
    tally_facts "$census" census
    tally_facts "$day" day
    printf 'day.start\t%s\n' "$day_start"
    printf 'run.status_ok\t%s\n' "$(status_of "quimo-cup")"
    printf 'run.status_lost\t%s\n' "$(status_of "quimo-cup >/dev/full")"
    printf 'replay.status_ok\t%s\n' "$(status_of "quimo-cup-replay 42")"
    printf 'replay.status_lost\t%s\n' "$(status_of "quimo-cup-replay 42 >/dev/full")"
    printf 'replay.status_usage\t%s\n' "$(status_of "quimo-cup-replay x")"
    printf 'list.minute\t%s\n' "$(run "quimo-cup-replay --list 2026-12-20T20:15" | wc -l)"
    printf 'list.minute_ends\t%s\n' "$(run "quimo-cup-replay --list 2026-12-20T20:15 2026-12-20T20:16" | wc -l)"
    # The bytes of a long argument that its message shows.
    printf 'message.shown\t%s\n' "$(run "quimo-cup-replay $long" 2>&1 |
        grep -o 'x*' | awk '{ if (length($0) > most) most = length($0) } END { print most + 0 }')"
    most=9223372036854775807
    [ "$(accepted $most)" = yes ] && [ "$(accepted ${most%7}8)" = no ] &&
        printf 'seconds.most\t%s\n' "$most"
    [ "$(accepted 1970-01-01T00:00:00Z)" = yes ] &&
        [ "$(accepted 1969-12-31T23:59:59Z)" = no ] && printf 'year.first\t1970\n'
    [ "$(accepted 9999-12-31T23:59:59Z)" = yes ] &&
        [ "$(accepted 10000-01-01T00:00:00Z)" = no ] && printf 'year.last\t9999\n'
    # Seconds 2^31 apart draw alike, 2^30 apart not.
    seconds=$(seq 1797724800 1797724899)
    apart() {
        # shellcheck disable=SC2086 # one argument a second
        run "quimo-cup-replay $(for s in $seconds; do printf '%s ' $((s + $1)); done)"
    }
    if [ "$(apart 0)" = "$(apart 2147483648)" ] &&
        [ "$(apart 0)" != "$(apart 1073741824)" ]; then
        printf 'seed.repeat\t2147483648\n'
        printf 'seed.repeat_years\t%.0f\n' "$(echo | awk '{ print 2147483648 / 31556952 }')"
    fi
    [ "$(apart 0)" = "$(apart 4294967296)" ] && printf 'seed.modulus\t4294967296\n'
    printf 'generator.multiplier\t%s\n' "$(header_constant draw/seed_draw.hpp generator_multiplier)"
    printf 'generator.increment\t%s\n' "$(header_constant draw/seed_draw.hpp generator_increment)"
    printf 'generator.most_steps\t%s\n' "$(header_constant draw/seed_draw.hpp most_steps)"
    # The census's blocks: 2^BITS seeds, BITS the table's first number.
    printf 'tally.block\t%s\n' "$((1 << $(grep -x '[0-9]*,' "$source/census/census_20.inc" | tr -d ,)))"
    # An output is the bits of (state >> LOW) & MASK.
    sed -n 's/.*(state >> \([0-9]*\)) & 0x\([0-9a-f]*\)u.*/\1 \2/p' \
        "$source/draw/seed_draw.hpp" | awk -v courts="$(tally_facts "$census" c |
        sed -n 's/^c\.courts\t//p')" '{
            mask = 0
            for (i = 1; i <= length($2); i++)
                mask = mask * 16 + index("0123456789abcdef", substr($2, i, 1)) - 1
            outputs = mask + 1
            printf "generator.low_bit\t%d\ngenerator.high_bit\t%d\n", $1, $1 + log(outputs) / log(2) - 1
            printf "generator.outputs\t%d\ngenerator.output_bits\t%d\n", outputs, log(outputs) / log(2)
            printf "generator.court_outputs_more\t%d\n", int((outputs + courts - 1) / courts)
            printf "generator.court_outputs_fewer\t%d\n", int(outputs / courts)
        }'
} >"$work/facts"
# Figures that only another build can check, and the test that does.
checked_elsewhere='kernel.least kernel.least_aarch64'

native_names='s#\(\.\\\)\{0,1\}\(quimo-cup[-a-z]*\)\.exe#\2#g'
# Writes each sample block of $doc to $work/block.NNN, in order, with the
# version filled in, roff escapes undone and a text's indentation removed;
# Markdown's `...` spans go to $work/spans.
split_blocks() {
    sed "s/@PROJECT_VERSION@/$version/g" "$doc" |
        tr -d '\r' >"$work/text"
    : >"$work/spans"
    : >"$work/prose_commands"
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
        # empty line; Windows commands, in either form, are those of the
        # built programs, and so are those the prose quotes.
        awk -v out="$work/block." -v prose_file="$work/prose" '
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
            { prose = indent($0); after_blank = 0; print > prose_file }' \
            "$work/text"
        for block in "$work"/block.*; do
            [ -f "$block" ] && sed -i "$native_names" "$block"
        done
        windows_commands "$work/prose" | sed "$native_names" >"$work/prose_commands"
        ;;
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
        # On a terminal: the moment a local date-time became, checked where
        # a session shows it.
        "quimo-cup-replay: \""*"\" ist Ortszeit "*", Sekunde "[0-9]*) ;;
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
    case $key in
    "sha256sum -c SHA256SUMS"*)
        check_checksums "$key"
        return
        ;;
    '$'[a-z]*' = '* | *'Get-'[A-Z]* | *'$('*'-contains'* | '"${'*)
        printf 'not run (PowerShell, which Wine does not bring): %s\n' "$1"
        return
        ;;
    esac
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

# check_figures: each figure the table beside $doc names must be its fact.
check_figures() {
    marked_figures "$doc" >"$work/marks"
    tab=$(printf '\t')
    while IFS=$tab read -r name figure line words; do
        if [ "$line" -eq 0 ]; then
            fail "no \"$words\" in the text, which its table of facts names for $name"
            continue
        fi
        case " $checked_elsewhere " in
        *" $name "*)
            echo "line $line: $name is checked by the static builds' tests"
            continue
            ;;
        esac
        value=$(awk -F '\t' -v name="$name" '$1 == name { print $2 }' "$work/facts")
        if [ -z "$value" ]; then
            fail "line $line: no fact $name is known"
        elif [ "$figure" != "$value" ]; then
            fail "line $line: \"$figure\" stands for $name, which is $value"
        fi
    done <"$work/marks"
}

# check_checksums COMMAND: runs a "sha256sum -c SHA256SUMS" command in a
# folder that holds one download of the README's table and the SHA256SUMS
# of a release (the table's downloads and the source tarball).
check_checksums() {
    release=$work/release
    rm -rf "$release"
    mkdir "$release"
    for name in $(download_table "$source/README.md") \
        "quimo-cup-$version.tar.xz"; do
        echo "$name" >"$release/$name"
    done
    (cd "$release" && sha256sum -- * >SHA256SUMS)
    kept=$(download_table "$source/README.md" | head -n 1)
    find "$release" -type f ! -name SHA256SUMS ! -name "$kept" -delete
    code=0
    (cd "$release" && LC_ALL=C sh -c "$1") >"$work/checked" 2>&1 || code=$?
    printf 'ran with one download and SHA256SUMS: %s\n' "$1"
    [ "$code" -eq 0 ] && grep -qx "$kept: OK" "$work/checked" ||
        fail "\"$1\" with $kept and SHA256SUMS ends with status $code: $(cat "$work/checked")"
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
    while IFS= read -r cmd; do
        check_command "$cmd"
    done <"$work/prose_commands"
    check_figures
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
                    run_once_on_terminal "$cmd"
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
