#!/usr/bin/env bash
# ds1tool's dump, build, diff and render on the full-capacity file, whole
# process, measured with hyperfine. Usage: bench/cli.sh [BUILD-DIR] (default
# build). Targets: dump under 150 ms, build under 250 ms, diff of two
# full-capacity files that differ in one cell under 50 ms, render --map all
# --cell 4 (a picture of 1279 x 25,732 pixels) under 300 ms, and that diff
# with --png under 400 ms.
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build}
tool=$build/src/cli/ds1tool
if ! command -v hyperfine >/dev/null; then
  echo "hyperfine not found: apt-get install hyperfine" >&2
  exit 1
fi
cmake --build "$build" --target ds1tool makefull >/dev/null

dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
"$build/bench/makefull" "$dir/full.ds1" "$dir/changed.ds1"
"$tool" dump "$dir/full.ds1" "$dir/full.json"
ls -l "$dir/full.ds1" "$dir/full.json" | awk '{print $5, $9}'

hyperfine --warmup 3 --runs 20 -N \
  -n dump "$tool dump $dir/full.ds1 $dir/out.json" \
  -n dump-stdout "sh -c '$tool dump $dir/full.ds1 >/dev/null'" \
  -n build "$tool build $dir/full.json $dir/out.ds1" \
  -n diff "sh -c '$tool diff $dir/full.ds1 $dir/changed.ds1 >/dev/null; test \$? = 1'" \
  -n "render --map all --cell 4" "$tool render $dir/full.ds1 $dir/out.png --map all --cell 4" \
  -n "diff --png" "sh -c '$tool diff $dir/full.ds1 $dir/changed.ds1 --png $dir/out.png >/dev/null; test \$? = 1'" \
  -n "info (one load, for reference)" "sh -c '$tool info $dir/full.ds1 >/dev/null'" \
  -n "copy (load and save, for reference)" "$tool copy $dir/full.ds1 $dir/out.ds1"
