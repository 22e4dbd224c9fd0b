#!/bin/sh
# windows_reproducible_test.sh SOURCE_DIR BUILD_DIR CPACK CMAKE_ARG...:
# packs the ZIP of BUILD_DIR under umask 002 (group write), builds the
# programs again with the same settings through other_builder.sh (a copy of
# the sources on a tmpfs, another user, umask 077, one processor, another
# time zone and locale, SOURCE_DATE_EPOCH at the commit's time in a git
# checkout) and fails unless both builds give the same programs and the
# same ZIP, byte for byte, naming the first file that differs.
set -eu
source=$1
build=$2
cpack=$3
shift 3
here=$(cd "$(dirname "$0")" && pwd)
. "$here/../support/compare_packages.sh"
. "$here/../support/rebuild_script.sh"
. "$here/../support/require_tool.sh"
. "$here/../support/user_build_env.sh"
require_tool strip-nondeterminism strip-nondeterminism
require_tool setpriv util-linux
require_tool unshare util-linux
require_tool taskset util-linux

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
chmod 755 "$work"
rebuild_script "$source" "$work" "$@"
cat >>"$work/again.sh" <<'EOF'
cp build/quimo-cup.exe build/quimo-cup-replay.exe out/
(cd build && cpack -B "$PWD/../out")
rm -rf out/_CPack_Packages
EOF
mkdir "$work/first"
{
    cp "$build/quimo-cup.exe" "$build/quimo-cup-replay.exe" "$work/first/" &&
        (umask 002 && cd "$build" && "$cpack" -B "$work/first") &&
        rm -rf "$work/first/_CPack_Packages" &&
        (
            # The copy has no git data to take the commit's time from.
            if [ -e "$source/.git" ] && command -v git >/dev/null 2>&1; then
                SOURCE_DATE_EPOCH=$(git -C "$source" log -1 --format=%ct)
                export SOURCE_DATE_EPOCH
            fi
            sh "$here/../support/other_builder.sh" "$source" "$work/elsewhere" \
                "$work/second" sh "$work/again.sh"
        )
} >"$work/log" 2>&1 || {
    cat "$work/log"
    exit 1
}
grep '^other_builder:' "$work/log" || true
compare_packages "$work/first" "$work/second"
echo "the same programs and ZIP from $build and from another builder"
