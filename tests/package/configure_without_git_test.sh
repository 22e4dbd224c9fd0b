#!/bin/sh
# configure_without_git_test.sh SOURCE_DIR CXX: configures the git checkout
# SOURCE_DIR twice in a folder of its own: as it is, the configure must say
# that the packages are dated by the commit; with git off the PATH (every
# other tool still there), it must say in one status line, with nothing on
# standard error, that the packages cannot be the release's bytes, naming
# the Debian package git.
set -eu
source=$1
compiler=$2
here=$(dirname "$0")
. "$here/../support/path_without.sh"
. "$here/../support/require_tool.sh"
. "$here/../support/user_build_env.sh"
require_tool git git
unset SOURCE_DATE_EPOCH
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

configure() {
    "$cmake" -S "$source" -B "$work/build" -DCMAKE_CXX_COMPILER="$compiler" \
        -DBUILD_TESTING=OFF >"$work/out" 2>"$work/err" || {
        cat "$work/out" "$work/err"
        echo "configuring failed"
        exit 1
    }
    # CMake wraps its messages: one line each, as the user reads it.
    tr -s ' \n' '  ' <"$work/out" >"$work/said"
}
cmake=$(command -v cmake)
configure
grep -q 'Packages dated [0-9-]* [0-9:]* UTC ([0-9]*): the time of the commit checked out (git)' \
    "$work/said" || {
    cat "$work/out"
    echo "the configure of a checkout does not say its packages are dated by the commit"
    exit 1
}

# The PATH without git: a folder linking everything else.
path_without "$work/bin" git
rm -rf "$work/build"
PATH=$work/bin configure
[ ! -s "$work/err" ] &&
    grep -q '^-- Packages dated .*: the release date: this is a git checkout, but git is missing (install the Debian package git), so its packages cannot be the release.s bytes$' \
        "$work/out" || {
    cat "$work/out" "$work/err"
    echo "without git, the configure does not say in one status line, with nothing on standard error, that the packages cannot be the release's bytes, naming git"
    exit 1
}
