# shellcheck shell=sh
# path_without FOLDER PATTERN: fills FOLDER with links to the tools on the
# PATH, the first of each name, but those whose names match the shell
# pattern PATTERN, for a PATH that lacks just those.
path_without() (
    mkdir -p "$1"
    IFS=:
    for folder in $PATH; do
        [ -d "$folder" ] || continue
        for tool in "$folder"/*; do
            # An empty folder leaves the pattern itself.
            [ -e "$tool" ] || [ -L "$tool" ] || continue
            name=${tool##*/}
            # shellcheck disable=SC2254 # PATTERN is a pattern.
            case $name in $2) continue ;; esac
            [ -e "$1/$name" ] || ln -s "$tool" "$1/$name"
        done
    done
)
