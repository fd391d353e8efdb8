#!/bin/sh
# Runs a command under Wine on an Xvfb of its own, in a Wine prefix made for
# the window's tests (made on first use). WINE, WINEPREFIX and DISPLAY are
# exported to the command; a PROGRAM.exe runs under Wine itself. The screen
# is 1024 x 768, or DS1_SCREEN's WIDTHxHEIGHT.
# usage: winexvfb.sh WINE PREFIX PROGRAM [ARG...]
set -u
wine=$1
prefix=$2
shift 2

if ! command -v Xvfb >/dev/null; then
    echo "SKIP: Xvfb is not installed (Debian package xvfb); the window's Windows tests need it"
    exit 77
fi

work=$(mktemp -d)
xvfb=
cleanup() {
    WINEPREFIX=$prefix wineserver -k 2>/dev/null
    [ -n "$xvfb" ] && kill "$xvfb" 2>/dev/null
    rm -rf "$work"
}
trap cleanup EXIT

# Xvfb on a free display; it names the display once it is ready.
Xvfb -displayfd 3 -screen 0 "${DS1_SCREEN:-1024x768}x24" -nolisten tcp 3>"$work/display" 2>"$work/xvfb.log" &
xvfb=$!
i=0
while [ ! -s "$work/display" ] && [ $i -lt 300 ]; do
    sleep 0.1
    i=$((i + 1))
done
if [ ! -s "$work/display" ]; then
    echo "FAIL: Xvfb did not start: $(cat "$work/xvfb.log")"
    exit 1
fi

export DISPLAY=":$(head -n1 "$work/display")"
export WINE="$wine" WINEPREFIX="$prefix" WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
if [ ! -f "$prefix/system.reg" ]; then
    "$wine" wineboot -i >/dev/null 2>&1
    wineserver -w
fi

case "$1" in
    *.exe) "$wine" "$@" ;;
    *) "$@" ;;
esac
