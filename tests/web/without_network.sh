#!/bin/sh
# without_network.sh COMMAND...: runs COMMAND in a network namespace of its
# own, where only the loopback is up, so that a browser there and its
# driver reach each other and nothing else.
set -eu
here=$(cd "$(dirname "$0")" && pwd)
. "$here/../support/require_tool.sh"
require_tool unshare util-linux
# ip lives in /usr/sbin, which is not on every user's PATH.
PATH=$PATH:/usr/sbin:/sbin
require_tool ip iproute2
# Outside root, a user namespace of its own lets the command bring up the
# loopback.
user=-r
[ "$(id -u)" -ne 0 ] || user=
exec unshare $user -n sh -c 'ip link set lo up && exec "$@"' sh "$@"
