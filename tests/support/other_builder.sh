#!/bin/sh
# other_builder.sh SOURCE WORK OUT COMMAND...: runs COMMAND as a builder
# unlike the one running the tests, to show that what it builds does not
# depend on who builds it, where, or how: on a tmpfs mounted at WORK (in a
# mount namespace of its own, so that the mount goes with it), as the user
# nobody when started as root, under umask 077, on one processor, in a time
# zone 13:45 ahead of UTC and the C.UTF-8 locale. COMMAND runs in WORK, on a copy of SOURCE
# in WORK/source (without git data, build folders or dist), with HOME in
# WORK/home; what it leaves in WORK/out is copied to OUT.
set -eu
source=$1
work=$2
out=$3
shift 3

if [ -z "${QUIMO_OTHER_BUILDER:-}" ]; then
    mkdir -p "$work" "$out"
    if [ "$(id -u)" -eq 0 ] && unshare --mount true 2>/dev/null; then
        QUIMO_OTHER_BUILDER=tmpfs exec unshare --mount sh "$0" "$source" \
            "$work" "$out" "$@"
    elif unshare --map-root-user --mount true 2>/dev/null; then
        QUIMO_OTHER_BUILDER=tmpfs exec unshare --map-root-user --mount \
            sh "$0" "$source" "$work" "$out" "$@"
    fi
    echo "other_builder: no mount namespace allowed here: $work stays on" \
        "the file system of the first build"
    QUIMO_OTHER_BUILDER=same
fi
if [ "$QUIMO_OTHER_BUILDER" = tmpfs ]; then
    mount -t tmpfs quimo-other-builder "$work"
fi

mkdir "$work/source" "$work/home" "$work/out"
# Copied in reverse order of names, so that a directory lists its entries
# in another order than in a checkout, which git writes in order of names.
(cd "$source" && find . \( -path ./.git -o -path './build*' -o -path ./dist \) \
    -prune -o -print | LC_ALL=C sort -r |
    tar -cf - --no-recursion --files-from=-) |
    tar -xf - --no-same-owner -C "$work/source"

as_builder=
# The first processor this process may use; the build sees no other.
processor=$(taskset -cp $$ | sed 's/.*: *//; s/[-,].*//')
# Only real root can become someone else; root in a user namespace of its
# own is another user than the one outside already.
if [ "$(id -u)" -eq 0 ] && [ "$QUIMO_OTHER_BUILDER" = tmpfs ] &&
    ! grep -q '^ *0 *[1-9]' /proc/self/uid_map; then
    chown -R 65534:65534 "$work"
    as_builder="setpriv --reuid=65534 --regid=65534 --clear-groups"
fi
status=0
(
    cd "$work"
    umask 077
    HOME=$work/home TZ=QUI-13:45 LC_ALL=C.UTF-8 LANG=C.UTF-8 \
        taskset -c "$processor" $as_builder "$@"
) || status=$?
cp -R "$work/out/." "$out"
exit "$status"
