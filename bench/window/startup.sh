#!/usr/bin/env bash
# Start-up time of ds1grid to its first shown window, under Xvfb: from the
# launch until a viewable top-level window titled "Form1" exists (polled
# every 10 ms). Five runs, then the median.
# usage: startup.sh DS1GRID XDRIVER
set -u
ds1grid=$1
xdriver=$2
command -v Xvfb >/dev/null || { echo "Xvfb is not installed"; exit 1; }

work=$(mktemp -d)
Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp 3>"$work/display" 2>/dev/null &
xvfb=$!
trap 'kill $xvfb 2>/dev/null; rm -rf "$work"' EXIT
for _ in $(seq 100); do [ -s "$work/display" ] && break; sleep 0.1; done
export DISPLAY=":$(head -n1 "$work/display")"

times=()
for run in 1 2 3 4 5; do
    start=$(date +%s%N)
    QT_QPA_PLATFORM=xcb "$ds1grid" >/dev/null 2>&1 &
    app=$!
    "$xdriver" wait Form1 20 || { echo "no window"; kill $app; exit 1; }
    end=$(date +%s%N)
    ms=$(( (end - start) / 1000000 ))
    times+=("$ms")
    echo "run $run: ${ms} ms"
    "$xdriver" close Form1
    wait $app
done
sorted=($(printf '%s\n' "${times[@]}" | sort -n))
echo "median: ${sorted[2]} ms"
