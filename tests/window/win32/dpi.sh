#!/bin/sh
# Runs a program under Wine (in winexvfb.sh's prefix) with the screen's DPI
# at dpi: the prefix's LogPixels, which Wine takes for every new process.
# usage: dpi.sh DPI PROGRAM.exe [ARG...]
set -u
dpi=$1
shift
"$WINE" reg add 'HKCU\Control Panel\Desktop' /v LogPixels /t REG_DWORD /d "$dpi" /f >/dev/null 2>&1 ||
    { echo "FAIL: LogPixels could not be set"; exit 1; }
wineserver -w
exec "$WINE" "$@"
