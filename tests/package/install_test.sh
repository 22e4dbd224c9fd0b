#!/bin/sh
# install_test.sh BUILD_DIR: installs into a temporary prefix and checks that
# the install writes exactly the programs, their man pages, the licence and
# the menu entry with its icon, that they work there, and that removing the
# install as the README says leaves the prefix as it was.
set -eu
build=$1
here=$(dirname "$0")
. "$here/../support/announcement_check.sh"

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
prefix=$work/prefix
# A folder that was there before the install stays after the uninstall.
mkdir -p "$prefix/bin"
cmake --install "$build" --prefix "$prefix" >/dev/null

cat >"$work/expected" <<'END'
bin/quimo-cup
bin/quimo-cup-replay
share/applications/quimo-cup.desktop
share/doc/quimo-cup/LICENSE
share/icons/hicolor/scalable/apps/quimo-cup.svg
share/man/man1/quimo-cup-replay.1.gz
share/man/man1/quimo-cup.1.gz
END
(cd "$prefix" && find . ! -type d | sed 's#^\./##' | LC_ALL=C sort) >"$work/got"
sed "s#^$prefix/##" "$build/install_manifest.txt" | LC_ALL=C sort >"$work/manifest"
for list in got manifest; do
    cmp -s "$work/expected" "$work/$list" || {
        echo "the install wrote (per $list) other files than expected:"
        diff "$work/expected" "$work/$list" || true
        exit 1
    }
done

for program in quimo-cup quimo-cup-replay; do
    [ -x "$prefix/bin/$program" ] || {
        echo "bin/$program is not installed"
        exit 1
    }
    page="$prefix/share/man/man1/$program.1.gz"
    gzip -t "$page"
    # man looks for a page in the folder of the section its .TH line names.
    section=$(gzip -dc "$page" | sed -n 's/^\.TH [^ ]* \([^ ]*\) .*/\1/p')
    [ "$section" = 1 ] || {
        echo "$page: .TH names section $section, but it is installed in man1"
        exit 1
    }
done
check_announcement "$prefix/bin/quimo-cup"
check_replay "$prefix/bin/quimo-cup-replay"

# The README's way to remove the install again.
xargs -d '\n' rm -f -- <"$build/install_manifest.txt"
xargs -r -d '\n' rmdir --ignore-fail-on-non-empty -- <"$build/install_folders.txt"
left=$(cd "$prefix" && find . -mindepth 1)
[ "$left" = ./bin ] || {
    printf 'after the uninstall the prefix holds, not just ./bin:\n%s\n' "$left"
    exit 1
}
