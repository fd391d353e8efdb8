#!/bin/sh
# ds1grid.exe under Wine in a real X window (run by winexvfb.sh): started as
# a user starts it, it shows "Form1", reports a missing file in its error
# box, loads a sample map file through the Load dialog, and exits with code 0
# when its window is closed. smokedriver.exe drives it through its windows.
# usage: smoke.sh DS1GRID.EXE SMOKEDRIVER.EXE SAMPLE.ds1 [SCREENSHOT.png]
set -u
ds1grid=$(realpath "$1")
driver=$(realpath "$2")
sample=$3
shot=${4:-}

work=$(mktemp -d)
app=
cleanup() {
    [ -n "$app" ] && kill "$app" 2>/dev/null
    rm -rf "$work"
}
trap cleanup EXIT

fail() {
    echo "FAIL: $*"
    exit 1
}

cp "$sample" "$work/sample.ds1" || fail "no sample $sample"
(cd "$work" && exec "$WINE" "$ds1grid") >"$work/app.log" 2>&1 &
app=$!

"$WINE" "$driver" load "$work/sample.ds1" "$work/missing.ds1" || fail "driving ds1grid.exe"
if [ -n "$shot" ] && command -v import >/dev/null; then
    import -window root "$shot"
fi
"$WINE" "$driver" close || fail "closing Form1"

# the program ends once its window is closed
i=0
while kill -0 "$app" 2>/dev/null && [ $i -lt 600 ]; do
    sleep 0.1
    i=$((i + 1))
done
kill -0 "$app" 2>/dev/null && fail "ds1grid.exe still runs 60 s after its window was closed"
wait "$app"
status=$?
app=
[ "$status" -eq 0 ] || fail "ds1grid.exe ended with $status"
echo "ds1grid.exe: error box, load and exit code 0"
