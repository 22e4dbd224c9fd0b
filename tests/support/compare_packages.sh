# shellcheck shell=sh
# compare_packages FIRST SECOND: succeeds when both folders hold files of
# the same names, byte for byte the same. Otherwise it names the first file
# that differs and shows its first difference: with diffoscope where it is
# installed, else the first differing line of both files' listings (every
# entry of an archive with its mode, owner, size, time and checksum) from
# each build or, where the listings agree, the first differing byte.
compare_packages() {
    (cd "$1" && find . -type f | LC_ALL=C sort) >"$1.names"
    (cd "$2" && find . -type f | LC_ALL=C sort) >"$2.names"
    if ! cmp -s "$1.names" "$2.names"; then
        echo "the two builds made different files:"
        diff "$1.names" "$2.names" || true
        return 1
    fi
    while read -r name; do
        cmp -s "$1/$name" "$2/$name" && continue
        echo "${name#./} differs between $1 and $2:"
        if command -v diffoscope >/dev/null 2>&1; then
            diffoscope --text - "$1/$name" "$2/$name" | head -n 40
        else
            describe_package "$1/$name" >"$1.listing"
            describe_package "$2/$name" >"$2.listing"
            if diff "$1.listing" "$2.listing" >"$1.diff"; then
                cmp "$1/$name" "$2/$name" || true
            else
                echo "first build:  $(grep -m 1 '^<' "$1.diff" | cut -c 3-)"
                echo "second build: $(grep -m 1 '^>' "$1.diff" | cut -c 3-)"
            fi
        fi
        return 1
    done <"$1.names"
}

# describe_package FILE: a .deb's control fields, then a line for each entry
# of the archive FILE, a checksum for each file in it, the members of a
# .deb and FILE's own checksum.
describe_package() {
    unpacked=$(mktemp -d)
    case $1 in
    *.deb)
        dpkg-deb --field "$1"
        dpkg-deb --ctrl-tarfile "$1" | TZ=UTC tar -tv --full-time \
            --numeric-owner
        dpkg-deb --fsys-tarfile "$1" | TZ=UTC tar -tv --full-time \
            --numeric-owner
        dpkg-deb -x "$1" "$unpacked"
        ;;
    *.tar.*)
        TZ=UTC tar -tvf "$1" --full-time --numeric-owner
        tar -xf "$1" -C "$unpacked"
        ;;
    *.zip)
        TZ=UTC unzip -Zv "$1" | sed 1d | grep -v '^ *$'
        unzip -q "$1" -d "$unpacked"
        ;;
    esac
    (cd "$unpacked" && find . -type f -exec sha256sum {} + | LC_ALL=C sort -k 2)
    case $1 in *.deb) TZ=UTC ar tv "$1" ;; esac
    sha256sum "$1" | cut -d' ' -f1
    rm -rf "$unpacked"
}
