# shellcheck shell=sh
# check_links FOLDER: each link of the Markdown documents in the download
# unpacked in FOLDER must lead to a file in FOLDER, and a link to a part of
# a document (#part) to one of its headings, named as GitHub names them.
# The documents under cmake/ go into other downloads and are left out.
# Prints each link that leads elsewhere and returns 1 when there is one.
check_links() {
    links_root=$(cd "$1" && pwd)
    links_status=0
    for links_doc in $(find "$links_root" -path "$links_root/cmake" -prune \
        -o -name '*.md' -print | LC_ALL=C sort); do
        links_dir=$(dirname "$links_doc")
        for links_target in $(grep -o '\](\([^) ]*\))' "$links_doc" |
            sed 's/^](//; s/)$//'); do
            links_file=${links_target%%#*}
            links_part=
            case $links_target in *'#'*) links_part=${links_target#*#} ;; esac
            links_path=$links_doc
            [ -z "$links_file" ] || links_path=$links_dir/$links_file
            links_where=
            [ -f "$links_path" ] &&
                links_where=$(cd "$(dirname "$links_path")" && pwd)
            case $links_where/ in
            "$links_root"/*) ;;
            *)
                echo "${links_doc#"$links_root"/}: $links_target is no file of this download"
                links_status=1
                continue
                ;;
            esac
            [ -z "$links_part" ] && continue
            sed -n 's/^#\{1,6\} \{1,\}//p' "$links_path" |
                tr 'A-Z' 'a-z' | sed 's/[^a-z0-9 _-]//g; s/ /-/g' |
                grep -qxF "$links_part" || {
                echo "${links_doc#"$links_root"/}: $links_target: no such heading"
                links_status=1
            }
        done
    done
    return "$links_status"
}
