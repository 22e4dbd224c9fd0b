# shellcheck shell=sh
# require_tool COMMAND PACKAGE: ends the test as failed, naming the Debian
# package to install, when COMMAND is not on the PATH.
require_tool() {
    command -v "$1" >/dev/null 2>&1 && return
    echo "$1 is missing: install the Debian package $2"
    exit 1
}
