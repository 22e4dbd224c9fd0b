#!/bin/sh
# ci_script_test.sh SOURCE_DIR: .ci/run --check-self passes on the sources
# as they are, and fails, saying why, on a copy of them with one fault
# planted at a time: CI running a workflow fewer, a package a test asks for
# missing from packages.txt, a failed run's log without the failed tests'
# output.
set -eu
source=$(cd "$1" && pwd)
. "$(dirname "$0")/../support/require_tool.sh"
require_tool git git
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

(cd "$source" && bash .ci/run --check-self) >"$work/out" 2>&1 || {
    cat "$work/out"
    echo ".ci/run --check-self fails on the sources"
    exit 1
}
cat "$work/out"

# The tracked files as they stand, in a repository of their own.
copy=$work/copy
mkdir "$copy"
(cd "$source" && git ls-files -z | xargs -0 tar -cf - 2>/dev/null) |
    tar -xf - -C "$copy"
git -C "$copy" init -q
git -C "$copy" add -A

status=0
# plant FILE SED_SCRIPT EXPECTED: with the sed script applied to FILE of
# the copy, the self-check must fail and print EXPECTED.
plant() {
    sed -i "$2" "$copy/$1"
    if git -C "$copy" diff --quiet; then
        echo "the fault for $1 ($2) planted nothing"
        status=1
    elif (cd "$copy" && bash .ci/run --check-self) >"$work/planted" 2>&1; then
        echo "with $1 changed by $2, .ci/run --check-self passed:"
        cat "$work/planted"
        status=1
    elif ! grep -qF "$3" "$work/planted"; then
        echo "with $1 changed by $2, .ci/run --check-self failed, not saying \"$3\":"
        cat "$work/planted"
        status=1
    fi
    git -C "$copy" checkout -q -- "$1"
}
plant .ci/run '/^workflows() {/,/^}/s/-P release\.cmake$/-P release.cmake | sed "$ d"/' \
    'CI would run the workflows'
plant packages.txt '/^essential:/s/ bsdutils//' \
    'packages.txt lacks these packages'
plant packages.txt '/^needs_packages:/s/ debhelper//' \
    'packages.txt lacks these packages'
plant .ci/run '/^on_exit() {/,/^}/{/show_failed_tests/d}' \
    'does not end with what its failed tests printed'
[ "$status" -eq 0 ] && echo "each fault planted made the self-check fail"
exit "$status"
