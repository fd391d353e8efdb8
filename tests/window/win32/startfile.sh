#!/bin/sh
# ds1grid.exe under Wine started with a file (run by winexvfb.sh), as
# Explorer's "Open with" starts it: a file whose name Windows' ANSI code
# page cannot spell loads once the window shows; a missing one brings the
# error box, and the window stays. smokedriver.exe watches it through its
# windows.
# usage: startfile.sh DS1GRID.EXE SMOKEDRIVER.EXE SAMPLE.ds1
set -u
ds1grid=$(realpath "$1")
driver=$(realpath "$2")
sample=$3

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

# Wine makes the UTF-16 command line from the arguments in the locale's
# character set
export LC_ALL=C.UTF-8

# a Unix path as Wine's drive Z: spells it
winpath() {
    printf 'Z:%s' "$1" | tr / '\\'
}

# starts ds1grid.exe with one argument, lets the driver check it, closes it
run() {
    arg=$1
    shift
    (cd "$work" && exec "$WINE" "$ds1grid" "$arg") >"$work/app.log" 2>&1 &
    app=$!
    "$WINE" "$driver" "$@" || fail "ds1grid.exe $arg: smokedriver $*"
    "$WINE" "$driver" close || fail "closing Form1"
    i=0
    while kill -0 "$app" 2>/dev/null && [ $i -lt 600 ]; do
        sleep 0.1
        i=$((i + 1))
    done
    kill -0 "$app" 2>/dev/null && fail "ds1grid.exe still runs 60 s after its window was closed"
    wait "$app" || fail "ds1grid.exe $arg ended with $?"
    app=
}

cp "$sample" "$work/карта 東京.ds1" || fail "no sample $sample"
run "$(winpath "$work/карта 東京.ds1")" started "Filetype: 18"
run "$(winpath "$work/missing.ds1")" refused "File not found."
echo "ds1grid.exe: started with a file, and with a missing one"
