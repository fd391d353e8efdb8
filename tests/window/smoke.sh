#!/usr/bin/env bash
# ds1grid in a real X window under Xvfb: it shows "Form1", reports a missing
# file in its error box, loads a sample map file through the Load dialog, and
# exits with code 0 when its window is closed.
# usage: smoke.sh DS1GRID XDRIVER SAMPLE.ds1 [SCREENSHOT.png]
set -u
ds1grid=$1
xdriver=$2
sample=$3
shot=${4:-}

if ! command -v Xvfb >/dev/null; then
    echo "SKIP: Xvfb is not installed (Debian package xvfb); the smoke test needs it"
    exit 77
fi

work=$(mktemp -d)
xvfb=
app=
cleanup() {
    [ -n "$app" ] && kill "$app" 2>/dev/null
    [ -n "$xvfb" ] && kill "$xvfb" 2>/dev/null
    rm -rf "$work"
}
trap cleanup EXIT

fail() {
    echo "FAIL: $*"
    [ -s "$work/app.log" ] && sed 's/^/ds1grid: /' "$work/app.log"
    exit 1
}

# The sample goes to a folder of its own, whose name is plain ASCII to type.
cp "$sample" "$work/sample.ds1" || fail "no sample $sample"

# Xvfb on a free display; it names the display once it is ready.
Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp 3>"$work/display" 2>"$work/xvfb.log" &
xvfb=$!
for _ in $(seq 100); do
    [ -s "$work/display" ] && break
    sleep 0.1
done
[ -s "$work/display" ] || fail "Xvfb did not start: $(cat "$work/xvfb.log")"
export DISPLAY=":$(head -n1 "$work/display")"

QT_QPA_PLATFORM=xcb "$ds1grid" >"$work/app.log" 2>&1 &
app=$!

step() { "$xdriver" "$@" || fail "xdriver $*"; }

# Button1 (Load) has the focus in the active window: Space clicks it.
clickload() {
    step focus Form1
    sleep 0.3
    step key Form1 space
}

# Types a path into the Open File dialog and confirms it.
openfile() {
    step wait "Open File" 10
    step focus "Open File"
    sleep 0.3
    step type "Open File" "$1"
    for _ in 1 2 3; do
        step key "Open File" Return
        "$xdriver" gone "Open File" 1 && return 0
    done
    fail "the Open File dialog did not take $1"
}

step wait Form1 20
echo "ds1grid shows Form1"

clickload
openfile "$work/missing.ds1"
step wait ds1grid 10
echo "a missing file shows the error box"
step focus ds1grid
sleep 0.2
step key ds1grid Return
step gone ds1grid 5

clickload
openfile "$work/sample.ds1"
"$xdriver" absent ds1grid 1.5 || fail "loading the sample showed the error box"
echo "the sample loads"

if [ -n "$shot" ]; then
    if command -v import >/dev/null; then
        import -window root "$shot" && echo "screenshot: $shot"
    else
        echo "no screenshot: ImageMagick's import is not installed"
    fi
fi

step close Form1
for _ in $(seq 100); do
    kill -0 "$app" 2>/dev/null || break
    sleep 0.1
done
kill -0 "$app" 2>/dev/null && fail "ds1grid still runs after its window was closed"
wait "$app"
rc=$?
app=
[ "$rc" -eq 0 ] || fail "ds1grid exited with code $rc"
echo "ds1grid closed with exit code 0"
