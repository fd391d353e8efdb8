#!/usr/bin/env bash
# Checks the installed Python package: ROOT/DIR holds the package ds1grid
# (its extension, its Python, its stub and py.typed) and its .dist-info of
# VERSION; the system's Python (Debian's /usr/bin/python3) imports it from
# there, sees its version (importlib.metadata, pip list) and loads the
# sample with it; installed under PREFIX (/usr or /usr/local), DIR is a
# folder where that Python looks for packages.
# usage: checkpython.sh ROOT DIR PREFIX VERSION SAMPLE
set -euo pipefail
root=$1 dir=$2 prefix=$3 version=$4 sample=$5
fail() { echo "FAIL: $*" >&2; exit 1; }
python=/usr/bin/python3
package=$root/$dir/ds1grid

modules=("$package"/_ds1grid.cpython-*.so)
[ -f "${modules[0]}" ] && [ ${#modules[@]} -eq 1 ] || fail "$dir/ds1grid holds no one extension _ds1grid: ${modules[*]}"
for file in __init__.py _errors.py __init__.pyi py.typed; do
  [ -f "$package/$file" ] || fail "$dir/ds1grid has no $file"
done
[ -z "$(find "$package" -name __pycache__)" ] || fail "$dir/ds1grid holds compiled Python of the build's"
grep -qx "Version: $version" "$root/$dir/ds1grid-$version.dist-info/METADATA" ||
  fail "$dir has no ds1grid-$version.dist-info/METADATA of version $version"
suffix=$("$python" -c 'import sysconfig; print(sysconfig.get_config_var("EXT_SUFFIX"))')
[ "${modules[0]}" = "$package/_ds1grid$suffix" ] || fail "${modules[0]} is not named for $python ($suffix)"
if ldd "${modules[0]}" | grep 'not found'; then fail "the module misses a library"; fi
# hardened as the programs are (see checkhardening.sh)
hardening-check --nocfprotection --nofortify "${modules[0]}" | tail -n +2 || fail "hardening-check: the module lacks the hardening above"

PYTHONPATH=$root/$dir PYTHONDONTWRITEBYTECODE=1 "$python" - "$package" "$prefix" "$dir" "$version" "$sample" <<'EOF' ||
import importlib.metadata, os, sys
import ds1grid
installed, prefix, place, version, sample = sys.argv[1:]
assert os.path.dirname(ds1grid.__file__) == installed, ds1grid.__file__
assert ds1grid.__version__ == version == importlib.metadata.version("ds1grid"), ds1grid.__version__
assert "Tilename: Straße" in ds1grid.load(sample).summary()
place = os.path.join(prefix, place)
assert place in sys.path or prefix not in ("/usr", "/usr/local"), f"{sys.executable} does not look in {place}"
EOF
  fail "the system's Python does not import and use the installed package"
PYTHONPATH=$root/$dir PIP_DISABLE_PIP_VERSION_CHECK=1 "$python" -m pip list 2>/dev/null | grep -E "^ds1grid +$version\$" >/dev/null ||
  fail "pip does not list ds1grid $version as installed"
echo "Python package OK: $dir/ds1grid, found by $python under $prefix"
