#!/usr/bin/env bash
# ds1tool's dump, build, diff and render on the full-capacity file, whole
# process, measured with hyperfine. Usage: bench/cli.sh [BUILD-DIR] (default
# build). Targets: dump under 150 ms, build under 250 ms, diff of two
# full-capacity files that differ in one cell under 50 ms, render --map all
# --cell 4 (a picture of 1279 x 25,732 pixels) under 300 ms, and that diff
# with --png under 400 ms. Then render's fastest run beside the fastest of
# zlib alone deflating that picture's filtered rows on one core
# (renderdeflate): render, whose deflate step runs on every core, is to take
# no longer than that. And merge of two full-capacity files, one with its
# maps 1 and 2 swapped and the other with one cell changed: under 50 ms.
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build}
tool=$build/src/app/ds1tool
if ! command -v hyperfine >/dev/null; then
  echo "hyperfine not found: apt-get install hyperfine" >&2
  exit 1
fi
cmake --build "$build" --target ds1tool makefull renderdeflate >/dev/null

dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
"$build/bench/makefull" "$dir/full.ds1" "$dir/changed.ds1"
"$tool" dump "$dir/full.ds1" "$dir/full.json"
"$tool" maps "$dir/full.ds1" "$dir/swapped.ds1" --maps 9,1 --order 2,1,3,4,5,6,7,8,9,10,11,12,13,14,15,16,17,18,19,20
ls -l "$dir/full.ds1" "$dir/full.json" | awk '{print $5, $9}'

hyperfine --warmup 3 --runs 20 -N --export-json "$dir/cli.json" \
  -n dump "$tool dump $dir/full.ds1 $dir/out.json" \
  -n dump-stdout "sh -c '$tool dump $dir/full.ds1 >/dev/null'" \
  -n build "$tool build $dir/full.json $dir/out.ds1" \
  -n diff "sh -c '$tool diff $dir/full.ds1 $dir/changed.ds1 >/dev/null; test \$? = 1'" \
  -n "render --map all --cell 4" "$tool render $dir/full.ds1 $dir/out.png --map all --cell 4" \
  -n "diff --png" "sh -c '$tool diff $dir/full.ds1 $dir/changed.ds1 --png $dir/out.png >/dev/null; test \$? = 1'" \
  -n "info (one load, for reference)" "sh -c '$tool info $dir/full.ds1 >/dev/null'" \
  -n "copy (load and save, for reference)" "$tool copy $dir/full.ds1 $dir/out.ds1" \
  -n "merge, maps swapped on one side" \
  "sh -c '$tool merge $dir/full.ds1 $dir/swapped.ds1 $dir/changed.ds1 -o $dir/merged.ds1 >/dev/null; test \$? -le 1'"

echo "== render --map all --cell 4 against zlib alone on one core"
"$tool" render "$dir/full.ds1" "$dir/out.png" --map all --cell 4
"$build/bench/renderdeflate" "$dir/out.png" 20 | tee "$dir/deflate.txt"
python3 - "$dir/cli.json" "$dir/deflate.txt" <<'EOF'
import json, re, sys
render = next(r for r in json.load(open(sys.argv[1]))["results"] if r["command"].startswith("render"))["min"] * 1000
alone = float(re.search(r"alone, one core: ([0-9.]+) ms", open(sys.argv[2]).read()).group(1))
print(f"render {render:.1f} ms (fastest of 20), zlib alone on one core {alone:.1f} ms: ratio {render / alone:.2f} (target at most 1)")
EOF
