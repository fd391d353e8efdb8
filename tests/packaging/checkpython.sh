#!/usr/bin/env bash
# Checks the installed Python module: ROOT/DIR holds the extension ds1grid
# and its stub; the system's Python (Debian's /usr/bin/python3) imports it
# from there and loads the sample with it; installed under PREFIX (/usr or
# /usr/local), DIR is a folder where that Python looks for modules.
# usage: checkpython.sh ROOT DIR PREFIX VERSION SAMPLE
set -euo pipefail
root=$1 dir=$2 prefix=$3 version=$4 sample=$5
fail() { echo "FAIL: $*" >&2; exit 1; }
python=/usr/bin/python3

modules=("$root/$dir"/ds1grid.cpython-*.so)
[ -f "${modules[0]}" ] && [ ${#modules[@]} -eq 1 ] || fail "$dir holds no one extension ds1grid: ${modules[*]}"
[ -f "$root/$dir/ds1grid.pyi" ] || fail "$dir has no stub ds1grid.pyi"
suffix=$("$python" -c 'import sysconfig; print(sysconfig.get_config_var("EXT_SUFFIX"))')
[ "${modules[0]}" = "$root/$dir/ds1grid$suffix" ] || fail "${modules[0]} is not named for $python ($suffix)"
if ldd "${modules[0]}" | grep 'not found'; then fail "the module misses a library"; fi
# hardened as the programs are (see checkhardening.sh)
hardening-check --nocfprotection --nofortify "${modules[0]}" | tail -n +2 || fail "hardening-check: the module lacks the hardening above"

PYTHONPATH=$root/$dir PYTHONDONTWRITEBYTECODE=1 "$python" - "$root/$dir" "$prefix" "$dir" "$version" "$sample" <<'EOF' ||
import os, sys
import ds1grid
installed, prefix, place, version, sample = sys.argv[1:]
assert os.path.dirname(ds1grid.__file__) == installed, ds1grid.__file__
assert ds1grid.__version__ == version, ds1grid.__version__
assert "Tilename: Straße" in ds1grid.load(sample).summary()
place = os.path.join(prefix, place)
assert place in sys.path or prefix not in ("/usr", "/usr/local"), f"{sys.executable} does not look in {place}"
EOF
  fail "the system's Python does not import and use the installed module"
echo "Python module OK: $dir/ds1grid$suffix, found by $python under $prefix"
