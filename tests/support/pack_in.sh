# shellcheck shell=sh
# pack_in BUILD_DIR OUT CPACK [ARG...]: runs CPACK with the ARGs in the
# build folder BUILD_DIR, making its packages in the folder OUT; where it
# fails, shows what it printed (OUT.log) and returns 1.
pack_in() {
    (cd "$1" && out=$2 && shift 2 && "$@" -B "$out" >"$out.log" 2>&1) || {
        cat "$2.log"
        return 1
    }
}
