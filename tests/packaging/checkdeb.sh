#!/usr/bin/env bash
# Checks the Debian package: lintian finds no error and no warning in it, its
# dependencies were computed from the programs' libraries, and the tree it
# unpacks to works, its programs hardened. The same for the package of the
# Python module, python3-ds1grid, where the build made it beside DEB: it
# depends on the system's Python 3 and NumPy too, and its module is where
# that Python finds it.
# usage: checkdeb.sh DEB VERSION SAMPLE
set -euo pipefail
deb=$1 version=$2 sample=$3
fail() { echo "FAIL: $*" >&2; exit 1; }
root=$(mktemp -d) lintian=$(mktemp)
trap 'rm -rf "$root" "$lintian"' EXIT

# lintian as a user runs it, its informational tags shown too; the intended
# findings are overridden in the package, with their reasons
command -v lintian >/dev/null || fail "lintian is missing (scripts/setup installs it)"
# lintdeb DEB: lintian's findings in DEB
lintdeb() {
  local status=0
  lintian --fail-on error,warning --display-info "$1" >"$lintian" 2>&1 || status=$?
  sed '/^running with root privileges/d' "$lintian"
  [ "$status" -eq 0 ] && ! grep -q '^[EW]: ' "$lintian" || fail "lintian finds errors or warnings in $1"
  echo "lintian: no error or warning in $(basename "$1")"
}
lintdeb "$deb"

depends=$(dpkg-deb -f "$deb" Depends)
echo "Depends: $depends"
# dpkg-shlibdeps writes each library's package with its lowest version
for package in libc6 libstdc++6 libqt6widgets6; do
  [[ ", $depends" =~ ", $package (>= "[^\)]+")" ]] || fail "Depends lacks $package (>= ...)"
done
grep -q "^ Depends: $depends\$" <<<"$(dpkg-deb -I "$deb")" || fail "dpkg-deb -I does not list the Depends"
[ "$(dpkg-deb -f "$deb" Version)" = "$version" ] || fail "the package's version is not $version"

dpkg-deb -x "$deb" "$root"
"$(dirname "$0")/checktree.sh" "$root/usr" "$version" "$sample" --window --hardened
[ -z "$(find "$root" -name '_ds1grid*.so')" ] || fail "$deb holds the Python module"
echo "Debian package OK: $deb"

python=$(dirname "$deb")/python3-ds1grid_${version}_$(dpkg-deb -f "$deb" Architecture).deb
if [ ! -f "$python" ]; then
  echo "python3-ds1grid not built (the build found no Python module's needs): its check skipped"
  exit 0
fi
lintdeb "$python"
depends=$(dpkg-deb -f "$python" Depends)
echo "Depends: $depends"
named=$(sed 's/, /\n/g' <<<"$depends" | sed 's/ .*//' | sort -u)
for package in python3 python3-numpy libc6 libstdc++6; do
  grep -qx "$package" <<<"$named" || fail "python3-ds1grid's Depends lacks $package"
done
for package in ds1grid libqt6widgets6; do
  ! grep -qx "$package" <<<"$named" || fail "python3-ds1grid depends on $package"
done
[ "$(dpkg-deb -f "$python" Section)" = python ] || fail "python3-ds1grid is not in the section python"
pyroot=$root/python
dpkg-deb -x "$python" "$pyroot"
for doc in copyright changelog.gz; do
  cmp -s "$pyroot/usr/share/doc/python3-ds1grid/$doc" "$root/usr/share/doc/ds1grid/$doc" ||
    fail "python3-ds1grid's $doc is not ds1grid's"
done
"$(dirname "$0")/checkpython.sh" "$pyroot/usr" lib/python3/dist-packages /usr "$version" "$sample"
echo "Debian package OK: $python"
