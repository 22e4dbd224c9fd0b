# shellcheck shell=sh
# documents SOURCE_DIR BUILD_DIR: prints, sorted, every document of the
# sources: each *.md, each man page man/*.1 and each *.txt.in text under
# cmake/, git's data and the build folders left out. Both folders absolute.
documents() {
    find "$1" \( -name .git -o -path "$1/build*" -o -path "$2" \) -prune \
        -o -type f \( -name '*.md' -o -path "$1/man/*.1" \
        -o -path "$1/cmake/*.txt.in" \) -print | LC_ALL=C sort
}
