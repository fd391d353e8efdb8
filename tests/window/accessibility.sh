#!/usr/bin/env bash
# ds1grid as a screen reader hears it: in a real X window under Xvfb, on an
# AT-SPI bus of its own (a D-Bus session with at-spi2-core's bus launcher),
# with Qt's bridge on (QT_LINUX_ACCESSIBILITY_ALWAYS_ON). After loading the
# sample, atspiprobe reads the grid's table: its counts; the cell that gets
# the focus when the grid does and after arrow keys, by its row, column and
# name; the name of the current cell after an edit in the cell dialog; the
# cells of a Wand's selection and of its inverse told as selected; and the
# layers panel's rows, each a check box named by its map, checked by its
# eye, Space on one showing its map.
# usage: accessibility.sh DS1GRID XDRIVER ATSPIPROBE SAMPLE.ds1
set -u
ds1grid=$(realpath "$1")
xdriver=$(realpath "$2")
probe=$(realpath "$3")
sample=$(realpath "$4")

if [ -z "${DS1_A11Y_SESSION:-}" ]; then
    for need in Xvfb dbus-run-session /usr/libexec/at-spi-bus-launcher; do
        if ! command -v "$need" >/dev/null; then
            echo "SKIP: $need is not installed (Debian packages xvfb, dbus, at-spi2-core); the accessibility test needs it"
            exit 77
        fi
    done
    # the rest in a D-Bus session of its own
    DS1_A11Y_SESSION=1 exec dbus-run-session -- bash "$0" "$@"
fi

work=$(mktemp -d)
xvfb= app= bus= listener=
cleanup() {
    [ -n "$listener" ] && kill "$listener" 2>/dev/null
    [ -n "$app" ] && kill "$app" 2>/dev/null
    [ -n "$bus" ] && kill "$bus" 2>/dev/null
    [ -n "$xvfb" ] && kill "$xvfb" 2>/dev/null
    rm -rf "$work"
}
trap cleanup EXIT

fail() {
    echo "FAIL: $*"
    [ -s "$work/events" ] && sed 's/^/heard: /' "$work/events"
    [ -s "$work/app.log" ] && sed 's/^/ds1grid: /' "$work/app.log"
    exit 1
}

cp "$sample" "$work/sample.ds1" || fail "no sample $sample"

Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp 3>"$work/display" 2>"$work/xvfb.log" &
xvfb=$!
for _ in $(seq 300); do
    [ -s "$work/display" ] && break
    sleep 0.1
done
[ -s "$work/display" ] || fail "Xvfb did not start: $(cat "$work/xvfb.log")"
export DISPLAY=":$(head -n1 "$work/display")"

# the accessibility bus, once it answers
/usr/libexec/at-spi-bus-launcher --launch-immediately >"$work/bus.log" 2>&1 &
bus=$!
for _ in $(seq 300); do
    dbus-send --session --print-reply --dest=org.a11y.Bus /org/a11y/bus org.a11y.Bus.GetAddress >/dev/null 2>&1 && break
    sleep 0.1
done
dbus-send --session --print-reply --dest=org.a11y.Bus /org/a11y/bus org.a11y.Bus.GetAddress >/dev/null 2>&1 ||
    fail "the accessibility bus did not start: $(cat "$work/bus.log")"

(cd "$work" && QT_QPA_PLATFORM=xcb QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 exec "$ds1grid") >"$work/app.log" 2>&1 &
app=$!

step() { "$xdriver" "$@" || { "$xdriver" list | sed 's/^/shown: /'; fail "xdriver $*"; }; }

# Waits until the listener has heard a line matching the pattern.
heard() {
    for _ in $(seq 600); do
        grep -q -- "$1" "$work/events" 2>/dev/null && return 0
        sleep 0.1
    done
    fail "not heard within 60 s: $1"
}

step wait Form1 30
# Load (Button1 has the focus: Space), the sample by name in its folder
step press Form1 space 60 "Open File"
step enter "Open File" sample.ds1 60
step key "Open File" Return
step gone "Open File" 30

# the table of the sample's map 1: 16 x 10 cells
"$probe" table ds1grid 10 16 60 || fail "the grid's table is not 16 x 10 cells"

"$probe" listen ds1grid 300 >"$work/events" 2>&1 &
listener=$!
heard '^listening'

# the grid gets the focus (Shift+Tab from Load, backwards through the tab
# order): its current cell is heard
step focus Form1 30
for _ in 1 2 3 4 5; do
    step key Form1 shift+Tab
done
heard '^focus row 0 column 0: '

# arrow keys move the current cell: each new cell is heard
for _ in 1 2 3; do step key Form1 Right; done
for _ in 1 2 3 4 5; do step key Form1 Down; done
heard '^focus row 5 column 3: '
echo "after the arrow keys: $(grep '^focus row 5 column 3' "$work/events" | tail -n1)"
"$probe" cell ds1grid 3 5 || fail "no cell at column 3, row 5"

# the tool bar's buttons by their tools' names; the status bar's text as
# its name, with the tool chosen by its key on the grid (B, then D again)
"$probe" named ds1grid button Brush 30 || fail "no button named Brush"
"$probe" named ds1grid status "Drag  Brush A 152 0 0 0" 30 || fail "no status bar with the tool and the brush"
step key Form1 b
"$probe" named ds1grid status "Brush  Brush A 152 0 0 0" 30 || fail "the status bar did not tell the Brush"
step key Form1 d

# an edit of the current cell in the cell dialog: its new name is heard
step key Form1 F2
step wait "Cell 3, 5" 30
step type "Cell 3, 5" 152
step key "Cell 3, 5" Tab
step type "Cell 3, 5" 11
step key "Cell 3, 5" Tab
step type "Cell 3, 5" 12
step key "Cell 3, 5" Tab
step type "Cell 3, 5" 13
step key "Cell 3, 5" Return
step gone "Cell 3, 5" 30
heard '^name row 5 column 3: A, 152 11 12 13$'
echo "after the edit: $(grep '^name row 5 column 3' "$work/events" | tail -n1)"

# Waits until a command succeeds, for at most 60 s.
until_ok() {
    for _ in $(seq 600); do
        "$@" >/dev/null 2>&1 && return 0
        sleep 0.1
    done
    return 1
}
selected() { "$probe" cell ds1grid "$1" "$2" | grep -q ', selected$'; }
unselected() { "$probe" cell ds1grid "$1" "$2" | grep -qv ', selected$'; }

# the Wand (W) on the cell just edited, by Space: its cells are selected,
# each told as such; the inverse (Ctrl+I) selects the others instead
step focus Form1 30
step key Form1 w
step key Form1 space
until_ok selected 3 5 || fail "the Wand's cell is not told as selected"
step key Form1 ctrl+i
until_ok unselected 3 5 || fail "the inverse still tells the Wand's cell as selected"
until_ok selected 0 0 || fail "the inverse does not tell the other cells as selected"
echo "the selection: $("$probe" cell ds1grid 0 0)"
step key Form1 Escape

# the layers panel (F8): a check box a map, named with its cells, its eye
# and its strength; it takes the focus at map 1's row, Down goes to map
# 2's and Space shows map 2
step key Form1 F8
"$probe" checked ds1grid "Map 2, " no 30 || fail "no unchecked row of map 2 in the layers panel"
"$probe" named ds1grid checkbox "Map 1, " 30 || fail "no row of map 1 in the layers panel"
step key Form1 Down
step key Form1 space
"$probe" checked ds1grid "Map 2, " yes 30 || fail "Space on map 2's row did not show map 2"

step close Form1
for _ in $(seq 300); do
    kill -0 "$app" 2>/dev/null || break
    sleep 0.1
done
echo "ds1grid: the table, the focus after the arrow keys, the name after an edit, the tool bar and the status bar, a selection's cells, the layers panel's rows and eyes, on AT-SPI"
