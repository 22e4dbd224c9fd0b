# shellcheck shell=sh
# install_missing COMMAND PACKAGE: installs the Debian package PACKAGE when
# COMMAND is not there; the benchmarks' tools are not needed for anything
# else.
install_missing() {
    command -v "$1" >/dev/null 2>&1 && return
    echo "$(basename "$0"): installing $2 from Debian" >&2
    # Waiting, as another apt-get may hold the package manager's lock.
    apt-get -o DPkg::Lock::Timeout=600 update -qq &&
        apt-get -o DPkg::Lock::Timeout=600 install -y -qq "$2" >/dev/null
}
