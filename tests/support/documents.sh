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
# a document that stands for a fact the tests check. A figure is marked
# right after it, in Markdown with an HTML comment "<!--fact NAME-->", in a
# man page or a text that CMake fills in with "@fact.NAME@", which the
# filling-in drops. FIGURE comes as the tests compute it: numbers without
# thousands separators and with a decimal point (English documents write
# 46,210 and 2.0844, German ones 46.210 and 2,0844), "2^31" as its value and
# the number words as digits.
marked_figures() {
    case $1 in
    *.md) mark='<!--fact [a-z0-9_.]+-->' german=0 ;;
    *) mark='@fact\.[a-z0-9_.]+@' german=1 ;;
    esac
    tr -d '\r' <"$1" | awk -v mark="$mark" -v german="$german" '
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
        {
            line = $0
            while (match(line, mark)) {
                name = substr(line, RSTART, RLENGTH)
                before = substr(line, 1, RSTART - 1)
                line = substr(line, RSTART + RLENGTH)
                sub(/^(<!--fact |@fact\.)/, "", name)
                sub(/(-->|@)$/, "", name)
                figure = ""
                if (match(before, /[0-9A-Za-z.,^]+$/))
                    figure = substr(before, RSTART)
                printf "%s\t%s\t%d\n", name, normal(figure), NR
            }
        }'
}

# without_marks: the text of standard input without the marks.
without_marks() {
    sed -e 's/<!--fact [a-z0-9_.]*-->//g' -e 's/@fact\.[a-z0-9_.]*@//g'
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
