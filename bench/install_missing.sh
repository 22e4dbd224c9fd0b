# shellcheck shell=sh
# install_missing COMMAND PACKAGE: installs the Debian package PACKAGE when
# COMMAND is not there; the benchmarks' tools are not needed for anything
# else.
install_missing() {
    command -v "$1" >/dev/null 2>&1 && return
    echo "$(basename "$0"): installing $2 from Debian" >&2
    apt-get update -qq && apt-get install -y -qq "$2" >/dev/null
}
