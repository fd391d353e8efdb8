#!/usr/bin/env bash
# ds1grid in a real X window under Xvfb: it shows "Form1", reports a missing
# file in its error box, loads a sample map file through the Load dialog, and
# exits with code 0 when its window is closed.
# usage: smoke.sh DS1GRID XDRIVER SAMPLE.ds1 [SCREENSHOT.png]
set -u
ds1grid=$(realpath "$1")
xdriver=$(realpath "$2")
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
for _ in $(seq 300); do
    [ -s "$work/display" ] && break
    sleep 0.1
done
[ -s "$work/display" ] || fail "Xvfb did not start: $(cat "$work/xvfb.log")"
export DISPLAY=":$(head -n1 "$work/display")"

# ds1grid starts in the sample's folder, where its Open File dialog opens:
# the dialog is given plain file names, never paths to navigate.
(cd "$work" && QT_QPA_PLATFORM=xcb exec "$ds1grid") >"$work/app.log" 2>&1 &
app=$!

step() { "$xdriver" "$@" || { "$xdriver" list | sed 's/^/shown: /'; fail "xdriver $*"; }; }

# Button1 (Load) has the focus in Form1: Space clicks it. A late second
# Space meets the open dialog: Form1 is blocked then, and the dialog's name
# field is filled afresh.
clickload() {
    step press Form1 space 60 "Open File"
}

# Makes the Open File dialog's name field hold name, checked by reading it
# back, and confirms it once. A second Return could reach the error box
# that follows, so there is only one.
openfile() {
    step enter "Open File" "$1" 60
    step key "Open File" Return
    step gone "Open File" 30
}

step wait Form1 30
echo "ds1grid shows Form1"

clickload
openfile missing.ds1
step wait ds1grid 30
echo "a missing file shows the error box"
# Return closes the error box; a late second one reaches Form1's Load
# button, which Return does not click.
step press ds1grid Return 60

clickload
openfile sample.ds1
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
for _ in $(seq 300); do
    kill -0 "$app" 2>/dev/null || break
    sleep 0.1
done
kill -0 "$app" 2>/dev/null && fail "ds1grid still runs after its window was closed"
wait "$app"
rc=$?
app=
[ "$rc" -eq 0 ] || fail "ds1grid exited with code $rc"
echo "ds1grid closed with exit code 0"
