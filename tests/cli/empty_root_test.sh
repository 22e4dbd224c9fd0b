#!/bin/sh
# empty_root_test.sh QUIMO_CUP QUIMO_CUP_REPLAY: runs both programs chrooted
# into a folder that holds nothing but them (and a copy of the launcher, if
# any), where a loader or library they needed could not be found.
set -eu
here=$(dirname "$0")
. "$here/../support/announcement_check.sh"

# As root chroot works at once; elsewhere a user namespace may allow it.
if [ "$(id -u)" -eq 0 ] && chroot / true 2>/dev/null; then
    enter=chroot
elif unshare -r chroot / true 2>/dev/null; then
    enter="unshare -r chroot"
else
    echo "neither chroot nor unshare -r chroot is allowed here;" \
        "the static test still checks for a loader and libraries"
    exit 77
fi

root=$(mktemp -d)
trap 'rm -rf "$root"' EXIT
cp "$1" "$root/quimo-cup"
cp "$2" "$root/quimo-cup-replay"
# The launcher runs inside the root too, from a copy there.
inside=
if [ -n "${QUIMO_LAUNCHER:-}" ]; then
    # shellcheck disable=SC2086 # the launcher is a command line on purpose
    set -- $QUIMO_LAUNCHER
    cp "$1" "$root/launcher"
    shift
    inside="/launcher $*"
    QUIMO_LAUNCHER=
fi
# shellcheck disable=SC2086 # enter and inside are command lines on purpose
check_announcement $enter "$root" $inside /quimo-cup
# shellcheck disable=SC2086
check_replay $enter "$root" $inside /quimo-cup-replay

# No zone files in the root: a named zone is refused, never read as UTC,
# while UTC needs none.
set +e
# shellcheck disable=SC2086 # enter and inside are command lines on purpose
refused=$(TZ=Europe/Berlin $enter "$root" $inside /quimo-cup-replay \
    '2026-12-20 20:15:00' 2>&1)
got=$?
set -e
case $got:$refused in
2:'quimo-cup-replay: keine Ortszeit fuer "2026-12-20 20:15:00": TZ="Europe/Berlin" '*) ;;
*)
    printf 'TZ=Europe/Berlin in a root without zone files: status %s, printed:\n%s\n' \
        "$got" "$refused"
    exit 1
    ;;
esac
# shellcheck disable=SC2086
utc=$(TZ=UTC $enter "$root" $inside /quimo-cup-replay '2026-12-20 20:15:00')
[ "$utc" = "Spieler Pelkavy spielt auf Rasen" ] || {
    printf 'TZ=UTC in a root without zone files printed:\n%s\n' "$utc"
    exit 1
}
