#!/usr/bin/env bash
# Whole-process figures of ds1tool, each measured beside its floor in one
# hyperfine run: `ds1tool info` against `cat FILE` on a 1 KB file (start-up)
# and on the full-capacity file, `ds1tool copy` against `cp FILE OUT && sync
# OUT`; then the peak memory of `ds1tool info` on the 1 KB file and on the
# full-capacity file, of `ds1tool paste` refusing a 180 MB block file of
# one line, and of `ds1tool build` on the full-capacity file's text and
# refusing texts without end.
# usage: bench/process.sh [BUILD]    (default build)
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build}
ds1tool=$build/src/app/ds1tool
for tool in hyperfine /usr/bin/time; do
    command -v $tool >/dev/null || { echo "$tool is not installed (scripts/setup installs it)"; exit 1; }
done
[ -x "$ds1tool" ] && [ -x "$build/bench/makefull" ] || { echo "build $build first"; exit 1; }

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
full=$work/full.ds1
"$build/bench/makefull" "$full"
size=$(stat -c %s "$full")
small=$work/small.ds1
"$build/bench/makefull" "$small" --small

# mean (or another figure) of a command in a hyperfine JSON export, in seconds
mean() { python3 -c "import json,sys; r=json.load(open(sys.argv[1]))['results']; print(r[int(sys.argv[2])][sys.argv[3]])" "$1" "$2" "${3:-mean}"; }
ratio() { python3 -c "import sys; print(f'{float(sys.argv[1]) / float(sys.argv[2]):.2f}')" "$1" "$2"; }

echo "== ds1tool info against cat ($(stat -c %s "$small") bytes: start-up)"
hyperfine -N --warmup 20 --runs 300 --export-json "$work/start.json" \
    "$ds1tool info $small" "cat $small" >/dev/null
info=$(mean "$work/start.json" 0) cat=$(mean "$work/start.json" 1)
printf 'ds1tool info %.2f ms, cat %.2f ms: ratio %s, of the medians %s (target at most 1.3)\n' \
    "$(python3 -c "print($info*1000)")" "$(python3 -c "print($cat*1000)")" "$(ratio "$info" "$cat")" \
    "$(ratio "$(mean "$work/start.json" 0 median)" "$(mean "$work/start.json" 1 median)")"

echo "== ds1tool info against cat ($size bytes, page cache)"
hyperfine -N --warmup 5 --runs 60 --export-json "$work/info.json" \
    "$ds1tool info $full" "cat $full" >/dev/null
info=$(mean "$work/info.json" 0) cat=$(mean "$work/info.json" 1)
printf 'ds1tool info %.1f ms, cat %.1f ms: ratio %s (target at most 1.5)\n' \
    "$(python3 -c "print($info*1000)")" "$(python3 -c "print($cat*1000)")" "$(ratio "$info" "$cat")"

echo "== ds1tool copy against cp && sync"
hyperfine --warmup 3 --runs 30 --export-json "$work/copy.json" \
    "$ds1tool copy $full $work/out1.ds1" "cp $full $work/out2.ds1 && sync $work/out2.ds1" >/dev/null
copy=$(mean "$work/copy.json" 0) cp=$(mean "$work/copy.json" 1)
printf 'ds1tool copy %.1f ms, cp && sync %.1f ms: ratio %s (target at most 1.3)\n' \
    "$(python3 -c "print($copy*1000)")" "$(python3 -c "print($cp*1000)")" "$(ratio "$copy" "$cp")"

echo "== peak memory of ds1tool info"
rss() { /usr/bin/time -f %M "$ds1tool" info "$1" 2>&1 >/dev/null | tail -n1; }
printf 'a %s-byte file: %s KB (target under 4096 KB)\n' "$(stat -c %s "$small")" "$(rss "$small")"
printf 'the full-capacity file: %s KB (target under %s KB, twice the file)\n' "$(rss "$full")" "$((2 * size / 1024))"

echo "== peak memory of ds1tool paste refusing a 180 MB block of one line"
# cells and tabs without a line end: refused at line 1, column 257, without
# holding more than the longest block text (590,083 bytes) besides what
# ds1tool info of the 1 KB file holds
block=$work/oneline.txt
yes $'00000000\t' | tr -d '\n' | head -c $((180 * 1024 * 1024)) >"$block" || true
pasterss() { /usr/bin/time -f %M "$ds1tool" paste "$small" "$work/pasted.ds1" --map 1 --at 0,0 "$@" 2>&1 >/dev/null | tail -n1; }
printf 'the file named: %s KB, through a pipe: %s KB (target under %s KB)\n' \
    "$(pasterss "$block")" "$(cat "$block" | pasterss)" "$(($(rss "$small") + 590083 / 1024))"

echo "== peak memory of ds1tool build"
# the full-capacity file's text built; and texts without end refused after
# reading no more than the longest text a map document has (14,381,848 bytes)
json=$work/full.json
"$ds1tool" dump "$full" "$json"
buildrss() { /usr/bin/time -f %M "$ds1tool" build "$1" "$work/built.ds1" 2>&1 >/dev/null | tail -n1; }
printf 'the full-capacity text (%s bytes): %s KB (target under %s KB, three times the text)\n' \
    "$(stat -c %s "$json")" "$(buildrss "$json")" "$((3 * $(stat -c %s "$json") / 1024))"
head -c 10000000 /dev/zero | tr '\0' '[' >"$work/brackets.json"
printf '/dev/zero: %s KB, 10 MB of [: %s KB, 200 MB of spaces through a pipe: %s KB (target under %s KB, twice the longest text)\n' \
    "$(buildrss /dev/zero)" "$(buildrss "$work/brackets.json")" \
    "$(head -c 200000000 /dev/zero | tr '\0' ' ' | buildrss /dev/stdin)" "$((2 * 14381848 / 1024))"
