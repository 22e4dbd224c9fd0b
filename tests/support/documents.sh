# shellcheck shell=sh
# documents SOURCE_DIR BUILD_DIR: prints, sorted, every document of the
# sources: each *.md, each man page man/*.1 and each *.txt.in text under
# cmake/, git's data and the build folders left out. Both folders absolute.
documents() {
    find "$1" \( -name .git -o -path "$1/build*" -o -path "$2" \) -prune \
        -o -type f \( -name '*.md' -o -path "$1/man/*.1" \
        -o -path "$1/cmake/*.txt.in" \) -print | LC_ALL=C sort
}

# marked_figures FILE: prints "NAME<tab>FIGURE<tab>LINE" for each figure of
# a document that stands for a fact the tests check. The table FILE.facts
# beside the document names them, a row a figure: the fact's name, a tab,
# and the words around the figure as the document's source writes them,
# the figure in braces ("from a fixed table of {sixteen}, announces"). The
# words are found in the source with its lines joined and its spaces
# squeezed, the figure being whatever stands between them; each place they
# stand is a figure. Words found nowhere give the figure "?" and line 0,
# with the words as a fourth field. FIGURE comes as the tests compute it:
# numbers without thousands separators and with a decimal point (English
# documents write 46,210 and 2.0844, German ones 46.210 and 2,0844), "2^31"
# as its value and the number words as digits.
marked_figures() {
    [ -f "$1.facts" ] || return 0
    case $1 in
    *.md) german=0 ;;
    *) german=1 ;;
    esac
    tr -d '\r' <"$1" | awk -v german="$german" -v table="$1.facts" '
        BEGIN {
            split("two 2 three 3 sixteen 16 twice 2 zwei 2 drei 3 sechzehn 16 zweimal 2", w, " ")
            for (i = 1; (i + 1) in w; i += 2) words[w[i]] = w[i + 1]
        }
        function normal(figure, power) {
            if (figure ~ /^[0-9]+\^[0-9]+$/) {
                split(figure, power, "^")
                return sprintf("%.0f", power[1] ^ power[2])
            }
            if (figure ~ /^[0-9][0-9.,]*$/) {
                if (german) { gsub(/\./, "", figure); gsub(/,/, ".", figure) }
                else gsub(/,/, "", figure)
                return figure
            }
            return figure in words ? words[figure] : figure
        }
        function squeezed(s) {
            gsub(/[ \t]+/, " ", s)
            return s
        }
        function line_of(at, k) {
            for (k = lines; k > 1 && start[k] > at; k--) ;
            return k
        }
        function is_figure(c) { return c ~ /^[0-9A-Za-z.,^]$/ }
        # The figure that starts at AT and ends where AFTER follows it.
        function figure_at(at, after, n, end) {
            for (n = 0; is_figure(substr(text, at + n, 1)); n++)
                if (after != "" && n > 0 && substr(text, at + n, length(after)) == after)
                    return substr(text, at, n)
            if (after == "") {
                end = substr(text, at, n)
                sub(/[.,]+$/, "", end)
                return end
            }
            return substr(text, at + n, length(after)) == after && n > 0 ? substr(text, at, n) : ""
        }
        {
            l = squeezed($0)
            if (text != "" && substr(text, length(text)) != " ") text = text " "
            if (substr(l, 1, 1) == " " && (text == "" || substr(text, length(text)) == " ")) l = substr(l, 2)
            start[++lines] = length(text) + 1
            text = text l
        }
        END {
            while ((getline row < table) > 0) {
                sub(/\r$/, "", row)
                if (row ~ /^#/ || row !~ /\t/) continue
                name = substr(row, 1, index(row, "\t") - 1)
                words_around = squeezed(substr(row, index(row, "\t") + 1))
                left = index(words_around, "{"); right = index(words_around, "}")
                before = substr(words_around, 1, left - 1)
                after = substr(words_around, right + 1)
                found = 0
                for (from = 1; (at = index(substr(text, from), before)) > 0; from = at + 1) {
                    at += from - 1
                    figure = figure_at(at + length(before), after)
                    if (figure == "") continue
                    printf "%s\t%s\t%d\n", name, normal(figure), line_of(at + length(before))
                    found = 1
                }
                if (!found) printf "%s\t?\t0\t%s\n", name, words_around
            }
        }'
}

# download_table README: the downloads the README's table names, one a line.
download_table() {
    awk '/^## / { table = /download/ } table && /^\|/' "$1" |
        grep -o '`quimo-cup[^`]*\.\(deb\|tar\.gz\|tar\.xz\|zip\|html\)`' |
        tr -d '`'
}

# windows_commands [PROSE]: the commands the prose of a Windows text names,
# quoted ("quimo-cup-replay.exe --help") or bare (.\quimo-cup.exe, a
# program with its options).
windows_commands() {
    grep -o '"[.\\]*quimo-cup[-a-z]*\.exe[^"]*"\|\.\\quimo-cup[-a-z]*\.exe\|quimo-cup[-a-z]*\.exe\( --[a-z]\{1,\}\)\{1,\}' "$@" |
        tr -d '"' | sort -u
}
