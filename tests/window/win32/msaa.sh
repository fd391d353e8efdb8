#!/bin/sh
# ds1grid.exe as a Windows screen reader reads it (run by winexvfb.sh):
# started with the sample, msaaprobe.exe reads its grid through MSAA from
# another process: the table, the names of the scroll bar, the summary and
# a label under "Props:", the focused cell after a click and the arrow keys
# to column 3, row 5, and that cell's name after an edit; the Wand's cell
# read as selected; the layers panel's rows, named check buttons, map 2's
# checked by Space; then the window is closed.
# usage: msaa.sh DS1GRID.EXE SMOKEDRIVER.EXE MSAAPROBE.EXE SAMPLE.ds1
set -u
ds1grid=$(realpath "$1")
driver=$(realpath "$2")
probe=$(realpath "$3")
sample=$4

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
(cd "$work" && exec "$WINE" "$ds1grid" sample.ds1) >"$work/app.log" 2>&1 &
app=$!
"$WINE" "$driver" started "Filetype: 18" || fail "ds1grid.exe did not show the sample"
"$WINE" "$probe" 3 5 || fail "reading the grid through MSAA"
"$WINE" "$driver" close || fail "closing Form1"
echo "ds1grid.exe's grid read through MSAA"
