#!/bin/sh
# readme_paths_test.sh SOURCE_DIR BUILD_DIR NAME=FILE...: the commands of the
# Markdown documents run programs as build/PATH. Under BUILD_DIR each such
# path must be the very file CMake builds for its NAME (an empty FILE: a
# program this build leaves out), every NAME must be named so in one of
# them, and the two programs must work from there; the scripts they run as
# bench/... must exist and be executable.
set -euf
source=$(cd "$1" && pwd)
build=$(cd "$2" && pwd)
shift 2
here=$(dirname "$0")
. "$here/../support/announcement_check.sh"
. "$here/../support/documents.sh"

failed=0
fail() {
    echo "${readme#"$source"/}: $1"
    failed=1
}

named=" "
readmes=$(documents "$source" "$build" | grep '\.md$') || {
    echo "no Markdown documents in $source"
    exit 1
}
for readme in $readmes; do
    for word in $(awk '/^```/ { inside = !inside; next } inside' "$readme"); do
        case $word in
        *.txt) continue ;; # files the build writes, not programs
        ./build/* | build/*)
            path=${word#./}
            path=${path#build/}
            ;;
        bench/*)
            [ -f "$source/$word" ] && [ -x "$source/$word" ] ||
                fail "$word is not an executable script"
            continue
            ;;
        *) continue ;;
        esac
        name=${path##*/}
        file=none
        for given; do
            [ "${given%%=*}" = "$name" ] && file=${given#*=}
        done
        case $file in
        none)
            fail "$word names no program of this project"
            continue
            ;;
        "")
            echo "$word: not built in this configuration, not checked"
            named="$named$name "
            continue
            ;;
        esac
        named="$named$name "
        [ "$build/$path" -ef "$file" ] || {
            fail "$word is not where the build puts $name: $file"
            continue
        }
        case $name in
        quimo-cup) check_announcement "$build/$path" || failed=1 ;;
        quimo-cup-replay) check_replay "$build/$path" || failed=1 ;;
        esac
    done
done

for given; do
    case $named in
    *" ${given%%=*} "*) ;;
    *)
        echo "no document runs ${given%%=*} from build/"
        failed=1
        ;;
    esac
done
exit "$failed"
