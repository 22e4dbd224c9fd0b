#!/bin/sh
# tarball_test.sh BUILD_DIR CPACK NAME SOURCE_DIR STATIC_CHECK...: makes the
# portable tarball and checks that NAME.tar.gz unpacks to the one folder NAME
# holding both programs, the plain man pages, README and LICENSE, that the
# README's links lead to files in it and its commands print what it shows,
# that the programs are static ones of their machine (static_test.sh
# STATIC_CHECK...) and that they run from there.
set -eu
build=$1
cpack=$2
name=$3
source=$4
shift 4
here=$(dirname "$0")
. "$here/../support/announcement_check.sh"
. "$here/../support/document_links.sh"
. "$here/../support/require_tool.sh"
. "$here/../support/pack_in.sh"

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
pack_in "$build" "$work/out" "$cpack" -G TGZ || exit 1
tarball="$work/out/$name.tar.gz"
[ -f "$tarball" ] || {
    echo "no $name.tar.gz; cpack made:"
    ls "$work/out"
    exit 1
}

{
    for file in LICENSE README.md quimo-cup quimo-cup-replay quimo-cup.1 \
        quimo-cup-replay.1; do
        echo "$name/$file"
    done
} | sort >"$work/expected"
tar -tzf "$tarball" | grep -v '/$' | sort >"$work/found"
diff "$work/expected" "$work/found" || {
    echo "$name.tar.gz holds other files than those expected (<) above"
    exit 1
}

mkdir "$work/unpacked"
tar -xzf "$tarball" -C "$work/unpacked"
folder="$work/unpacked/$name"
for page in quimo-cup.1 quimo-cup-replay.1; do
    grep -q '^\.TH ' "$folder/$page" || {
        echo "$page is not a plain man page"
        exit 1
    }
done
check_links "$folder" || {
    echo "$name.tar.gz: its README links to files it does not hold (above)"
    exit 1
}
# Each "$ ./command" of the README with the lines it shows below it.
awk '/^```/ { inside = !inside; next }
    inside && /^\$ / {
        n++; print substr($0, 3) > (dir "/command." n); printf "" > (dir "/shown." n)
        next
    }
    inside && n { print >> (dir "/shown." n) }' dir="$work" "$folder/README.md"
for command in "$work"/command.[0-9]*; do
    [ -f "$command" ] || {
        echo "$name.tar.gz: its README shows no command with its output"
        exit 1
    }
    shown=$work/shown.${command##*.}
    # The programs run through the launcher of a cross build.
    sed "s#\./quimo-cup#${QUIMO_LAUNCHER:+$QUIMO_LAUNCHER }./quimo-cup#g" \
        "$command" >"$work/run"
    # On a terminal, as the README's session shows it: what a line shows
    # after carriage returns is what stays on the screen.
    require_tool script bsdutils
    (cd "$folder" && LC_ALL=C SHELL=/bin/sh script -qec \
        "exec </dev/null; sh '$work/run'" /dev/null) >"$work/screen" 2>&1 \
        </dev/null || true
    sed -e 's/\r$//' -e 's/.*\r//' "$work/screen" >"$work/printed"
    cmp -s "$shown" "$work/printed" || {
        echo "$name.tar.gz: README shows \"$(cat "$command")\" printing"
        cat "$shown"
        echo "but in the tarball's folder it prints"
        cat "$work/printed"
        exit 1
    }
done
sh "$here/../binary/static_test.sh" "$@" -- "$folder/quimo-cup" \
    "$folder/quimo-cup-replay"
check_announcement "$folder/quimo-cup"
check_replay "$folder/quimo-cup-replay"
