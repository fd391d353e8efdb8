#!/usr/bin/env bash
# Checks the Debian package: lintian finds no error and no warning in it, its
# dependencies were computed from the programs' libraries, and the tree it
# unpacks to works, its programs hardened.
# usage: checkdeb.sh DEB VERSION SAMPLE
set -euo pipefail
deb=$1 version=$2 sample=$3
fail() { echo "FAIL: $*" >&2; exit 1; }
root=$(mktemp -d) lintian=$(mktemp)
trap 'rm -rf "$root" "$lintian"' EXIT

# lintian as a user runs it, its informational tags shown too; the intended
# findings are overridden in the package, with their reasons
command -v lintian >/dev/null || fail "lintian is missing (scripts/setup installs it)"
status=0
lintian --fail-on error,warning --display-info "$deb" >"$lintian" 2>&1 || status=$?
sed '/^running with root privileges/d' "$lintian"
[ "$status" -eq 0 ] && ! grep -q '^[EW]: ' "$lintian" || fail "lintian finds errors or warnings in $deb"
echo "lintian: no error or warning"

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
echo "Debian package OK: $deb"
