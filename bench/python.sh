#!/usr/bin/env bash
# The Python module's figures, each beside its peer in one run, on the
# full-capacity file: ds1grid.load against `ds1tool info` and Document.save
# against `ds1tool copy` (ds1tool timed by hyperfine as whole processes, the
# module's calls inside one Python), doc.cells.sum() against NumPy's sum of
# a plain array of the same shape, what NumPy slice assignments of a 256 x
# 256 map cost, and the module's census, replace, match, find and count of
# a 256 x 256 map beside the same in NumPy (bench/modulebench.py).
# usage: bench/python.sh [BUILD]    (default build)
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build}
ds1tool=$build/src/app/ds1tool
python=$(sed -n 's/^Python3_EXECUTABLE:FILEPATH=//p' "$build/CMakeCache.txt")
module=$(find "$build/src/python/ds1grid" -maxdepth 1 -name '_ds1grid*.so' 2>/dev/null | head -n1)
command -v hyperfine >/dev/null || { echo "hyperfine is not installed (scripts/setup installs it)"; exit 1; }
[ -x "$ds1tool" ] && [ -x "$build/bench/makefull" ] || { echo "build $build first"; exit 1; }
[ -n "$module" ] || { echo "$build has no Python module ds1grid (scripts/setup installs what it needs)"; exit 1; }

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
full=$work/full.ds1
"$build/bench/makefull" "$full"
mean() { "$python" -c "import json,sys; print(json.load(open(sys.argv[1]))['results'][int(sys.argv[2])]['mean'])" "$1" "$2"; }

hyperfine -N --warmup 5 --runs 60 --export-json "$work/info.json" "$ds1tool info $full" >/dev/null
hyperfine --warmup 3 --runs 30 --export-json "$work/copy.json" "$ds1tool copy $full $work/copy.ds1" >/dev/null
PYTHONPATH=$build/src/python "$python" bench/modulebench.py "$full" "$work" \
  "$(mean "$work/info.json" 0)" "$(mean "$work/copy.json" 0)"
