# shellcheck shell=sh
# rebuild_script SOURCE WORK SETTING...: writes WORK/again.sh, for
# other_builder.sh SOURCE WORK/elsewhere ... sh WORK/again.sh: it configures
# the copy of SOURCE with the cmake settings SETTING... and without tests,
# and builds it in build/. What the caller appends runs after, in the same
# folder, to leave in out/ what is to be compared.
rebuild_script() (
    source=$1
    work=$2
    shift 2
    copy=$work/elsewhere/source
    # The settings name files of the sources by their place in the copy.
    for setting in "$@"; do
        case $setting in
        *=$source/*) setting="${setting%%=*}=$copy/${setting#*="$source"/}" ;;
        esac
        printf '%s\n' "$setting"
    done >"$work/settings"
    cat >"$work/again.sh" <<END
set -eu
tr '\n' '\0' <"$work/settings" | xargs -0 cmake -S "$copy" -B build \\
    -DBUILD_TESTING=OFF
cmake --build build
END
)
