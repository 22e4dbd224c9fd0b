#!/bin/sh
# reproducible_package_test.sh SOURCE_DIR CXX: builds the Linux downloads twice (the
# Debian package and the source tarball from a dynamic build with debug
# info, the portable tarball from a static one) and fails unless both give
# the same files byte for byte, naming the first that differs. The first
# build runs on SOURCE_DIR, without SOURCE_DATE_EPOCH, under umask 002
# (group write), in UTC and the C locale. The second builds the source
# tarball the first made, unpacked, with git out of reach and without
# SOURCE_DATE_EPOCH, as a packager with only the download would, a second or
# more later, through other_builder.sh (on a tmpfs, another user, umask 077,
# one processor, another time zone and locale). In a git checkout the Debian
# package's times must also be the commit's. The source tarball must be
# xz's single-threaded form: what multi-threaded xz makes, older versions of
# xz make differently on a different number of cores.
set -eu
source=$1
compiler=$2
unset SOURCE_DATE_EPOCH
here=$(cd "$(dirname "$0")" && pwd)

. "$here/../support/require_tool.sh"
. "$here/../support/compare_packages.sh"
. "$here/../support/user_build_env.sh"
require_tool dpkg-deb dpkg
require_tool dpkg-shlibdeps dpkg-dev
require_tool file file
require_tool xz xz-utils
require_tool setpriv util-linux
require_tool unshare util-linux
require_tool taskset util-linux
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
chmod 755 "$work"

commit=
if [ -e "$source/.git" ] && command -v git >/dev/null 2>&1; then
    commit=$(git -C "$source" log -1 --format=%ct)
fi

# packages SOURCE FOLDER OUT: builds SOURCE in FOLDER/dynamic and
# FOLDER/static and leaves their packages in OUT.
cat >"$work/packages.sh" <<EOF
set -eu
source=\$1 folder=\$2 out=\$3
cmake -S "\$source" -B "\$folder/dynamic" -DCMAKE_CXX_COMPILER="$compiler" \\
    -DCMAKE_BUILD_TYPE=RelWithDebInfo -DBUILD_TESTING=OFF
cmake --build "\$folder/dynamic" --target quimo-cup quimo-cup-replay
(cd "\$folder/dynamic" && cpack -G DEB -B "\$out" &&
    cpack --config CPackSourceConfig.cmake -B "\$out")
cmake -S "\$source" -B "\$folder/static" -DCMAKE_CXX_COMPILER="$compiler" \\
    -DQUIMO_CUP_STATIC=ON -DBUILD_TESTING=OFF
cmake --build "\$folder/static" --target quimo-cup quimo-cup-replay
(cd "\$folder/static" && cpack -G TGZ -B "\$out")
rm -rf "\$out/_CPack_Packages"
EOF

(umask 002 && TZ=UTC LC_ALL=C sh "$work/packages.sh" "$source" \
    "$work/first" "$work/first/out") >"$work/log" 2>&1 || {
    cat "$work/log"
    exit 1
}
# Where git is out of reach: a git that is not there for whoever asks.
mkdir "$work/tarball" "$work/no-git"
printf '#!/bin/sh\necho "git: not on this builder" >&2\nexit 127\n' \
    >"$work/no-git/git"
chmod 755 "$work/no-git/git"
tar -xJf "$work"/first/out/quimo-cup-*.tar.xz -C "$work/tarball"
sleep 1
PATH="$work/no-git:$PATH" sh "$here/../support/other_builder.sh" \
    "$work"/tarball/quimo-cup-* "$work/second" "$work/second-out" \
    sh "$work/packages.sh" "$work/second/source" "$work/second/a-folder" \
    "$work/second/out" >"$work/log" 2>&1 || {
    cat "$work/log"
    exit 1
}
grep '^other_builder:' "$work/log" || true
grep -q 'Packages dated .*recorded in the source tarball' "$work/log" || {
    cat "$work/log"
    echo "the build of the unpacked source tarball says nothing of its date"
    exit 1
}
compare_packages "$work/first/out" "$work/second-out"

for tarball in "$work"/first/out/*.tar.xz; do
    xz -lvv "$tarball" | grep -q '^ *Sizes in headers: *No$' || {
        xz -lvv "$tarball"
        echo "$tarball was compressed by multi-threaded xz (sizes in its headers)"
        exit 1
    }
done

deb=$(ls "$work"/first/out/*.deb)
if [ -n "$commit" ]; then
    expected=$(TZ=UTC date -d "@$commit" '+%Y-%m-%d %H:%M:%S')
    listing=$(dpkg-deb --fsys-tarfile "$deb" | TZ=UTC tar -tv --full-time)
    if printf '%s\n' "$listing" | grep -v " $expected "; then
        echo "$deb: the entries above are not dated $expected, the commit's time"
        exit 1
    fi
fi
echo "the same $(cd "$work/first/out" && echo *) from $source and from its source tarball"
