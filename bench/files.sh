#!/usr/bin/env bash
# ds1tool over many files: a tree of 2,000 map files of mixed sizes (some
# 200 MB, written once by maketree into BUILD/bench/tree), the page cache
# warm, each command at 1, 2 and every core, side by side in one hyperfine
# run: `ds1tool find TREE --props 65,7,3,1 --count` against ripgrep counting
# the same four bytes as a fixed string (`rg -c -F -a`) and against cat of
# the same files to /dev/null (on as many processes, through xargs -P);
# `ds1tool check TREE` against cat; `ds1tool stats TREE --total` and
# `ds1tool replace --dry-run TREE`. Targets: find at most 1.0 x ripgrep's
# time and 1.5 x cat's, check within 1.5 x cat's, stats --total within 2 x
# find's.
# usage: bench/files.sh [BUILD]    (default build)
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build}
tool=$build/src/app/ds1tool
for program in hyperfine rg python3 /usr/bin/time; do
  command -v $program >/dev/null || { echo "$program is not installed (scripts/setup installs it)"; exit 1; }
done
cmake --build "$build" --target ds1tool maketree >/dev/null

tree=$build/bench/tree
[ -d "$tree" ] || "$build/bench/maketree" "$tree"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
find "$tree" -name '*.ds1' -print0 | sort -z >"$work/files"
bytes=$(xargs -0 cat <"$work/files" | wc -c)
count=$(tr -cd '\0' <"$work/files" | wc -c)
printf 'A\007\003\001\n' >"$work/pattern"   # the cell 65,7,3,1 as bytes, for rg -f
all=$(nproc)
echo "$count files, $bytes bytes; cores: 1, 2 and $all"
xargs -0 cat <"$work/files" >/dev/null     # the page cache warm

commands=()
for jobs in 1 2 "$all"; do
  commands+=(
    -n "ds1tool find --count, $jobs" "$tool find $tree --props 65,7,3,1 --count --jobs $jobs >/dev/null"
    -n "rg -c -F -a, $jobs" "rg -c -F -a -j $jobs -f $work/pattern $tree >/dev/null"
    -n "cat, $jobs" "xargs -0 -P $jobs -n $(((count + jobs - 1) / jobs)) cat <$work/files >/dev/null"
    -n "ds1tool check, $jobs" "$tool check $tree --jobs $jobs >/dev/null"
    -n "ds1tool stats --total, $jobs" "$tool stats $tree --total --jobs $jobs >/dev/null"
    -n "ds1tool replace --dry-run, $jobs" \
    "$tool replace --dry-run $tree --props 65,7,3,1 --with '*,*,*,2' --jobs $jobs >/dev/null"
    -n "ds1tool find, $jobs" "$tool find $tree --props 65,7,3,1 --jobs $jobs >/dev/null"
    -n "rg -a -F, $jobs" "rg -a -F -j $jobs -f $work/pattern $tree >/dev/null"
  )
done
hyperfine --warmup 3 --runs 20 --export-json "$work/files.json" "${commands[@]}" >/dev/null

python3 - "$work/files.json" "$bytes" <<'PY'
import json, sys
results = {r["command"]: r for r in json.load(open(sys.argv[1]))["results"]}
size = int(sys.argv[2])
cores = sorted({name.rsplit(", ", 1)[1] for name in results}, key=int)
def mean(name, jobs): return results[f"{name}, {jobs}"]["mean"] * 1000
names = ["ds1tool find --count", "rg -c -F -a", "cat", "ds1tool check",
         "ds1tool stats --total", "ds1tool replace --dry-run", "ds1tool find", "rg -a -F"]
print(f"| command | " + " | ".join(f"{c} core{'s' if c != '1' else ''}" for c in cores) + " |")
print("|---|" + "---|" * len(cores))
for name in names:
    cells = [f"{mean(name, c):.1f} ms ({size / mean(name, c) / 1000:.0f} MB/s)" for c in cores]
    print(f"| {name} | " + " | ".join(cells) + " |")
for name, peer, target in [("ds1tool find --count", "rg -c -F -a", 1.0), ("ds1tool find --count", "cat", 1.5),
                           ("ds1tool check", "cat", 1.5), ("ds1tool find", "rg -a -F", None),
                           ("ds1tool stats --total", "ds1tool find --count", 2.0)]:
    ratios = ", ".join(f"{mean(name, c) / mean(peer, c):.2f} at {c}" for c in cores)
    print(f"{name} / {peer}: {ratios}" + (f" (target at most {target})" if target else ""))
PY

# peak memory, in KB, of a command's run with its output to /dev/null
peak() { /usr/bin/time -f %M "$@" 2>&1 >/dev/null | tail -n1; }
full=$build/bench/fulltree
[ -d "$full" ] || "$build/bench/maketree" "$full" --full 32
xargs -0 cat < <(find "$full" -name '*.ds1' -print0) >/dev/null
echo "peak memory on $all cores (KB):"
echo "| tree | ds1tool find | rg -a -F | ratio |"
echo "|---|---|---|---|"
mine=$(peak "$tool" find "$tree" --props 65,7,3,1 --jobs "$all") theirs=$(peak rg -a -F -j "$all" -f "$work/pattern" "$tree")
echo "| 2,000 files, 65,7,3,1 | $mine | $theirs | $(python3 -c "print(f'{$mine / $theirs:.2f}')") |"
mine=$(peak "$tool" find "$full" --props 152,0,0,0 --jobs "$all") theirs=$(peak rg -a -j "$all" '(?-u)\x98\x00\x00\x00' "$full")
echo "| 32 full maps, 152,0,0,0 | $mine | $theirs | $(python3 -c "print(f'{$mine / $theirs:.2f}')") |"
