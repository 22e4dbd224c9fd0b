#!/bin/sh
# install_test.sh BUILD_DIR: installs into a temporary prefix and checks that
# the program and its man pages land where they belong and work there.
set -eu
build=$1
here=$(dirname "$0")
. "$here/announcement_check.sh"

prefix=$(mktemp -d)
trap 'rm -rf "$prefix"' EXIT
cmake --install "$build" --prefix "$prefix" >/dev/null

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
