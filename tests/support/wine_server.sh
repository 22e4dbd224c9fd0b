#!/bin/sh
# wine_server.sh start|stop PREFIX: starts a lasting Wine server for the
# prefix and, with one run, Wine's own services, or stops them again. Started
# by the first test instead, they would keep that test's output open until
# they end, and ctest would wait for them.
set -eu
export WINEPREFIX="$2" WINEDEBUG=-all
case $1 in
start)
    command -v wineserver >/dev/null 2>&1 || {
        echo "wineserver is missing: install the Debian packages wine and wine64"
        exit 1
    }
    # A server left from the build would end when idle, mid-test.
    wineserver -k 2>/dev/null || true
    wineserver -w
    mkdir -p "$WINEPREFIX"
    wineserver -p </dev/null >/dev/null 2>&1 || {
        echo "wineserver did not start for $WINEPREFIX"
        exit 1
    }
    # Without address randomisation, as the tests start Wine.
    command -v setarch >/dev/null 2>&1 || {
        echo "setarch is missing: install the Debian package util-linux"
        exit 1
    }
    setarch -R wine cmd /c exit </dev/null >/dev/null 2>&1 || {
        echo "wine did not start in $WINEPREFIX"
        exit 1
    }
    # A console window of its own, as a double-click opens, needs a window
    # driver; without a display, Wine's null driver gives an invisible one.
    setarch -R wine reg add 'HKCU\Software\Wine\Drivers' /v Graphics /d null /f \
        </dev/null >/dev/null 2>&1 || {
        echo "wine could not set its null window driver in $WINEPREFIX"
        exit 1
    }
    ;;
stop) wineserver -k || true ;;
*)
    echo "usage: wine_server.sh start|stop PREFIX" >&2
    exit 2
    ;;
esac
