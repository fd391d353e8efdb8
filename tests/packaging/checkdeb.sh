#!/usr/bin/env bash
# Checks the Debian package: its dependencies were computed from the
# programs' libraries, and the tree it unpacks to works.
# usage: checkdeb.sh DEB VERSION SAMPLE
set -euo pipefail
deb=$1 version=$2 sample=$3
fail() { echo "FAIL: $*" >&2; exit 1; }
root=$(mktemp -d)
trap 'rm -rf "$root"' EXIT

depends=$(dpkg-deb -f "$deb" Depends)
echo "Depends: $depends"
# dpkg-shlibdeps writes each library's package with its lowest version
for package in libc6 libstdc++6 libqt6widgets6; do
  [[ ", $depends" =~ ", $package (>= "[^\)]+")" ]] || fail "Depends lacks $package (>= ...)"
done
dpkg-deb -I "$deb" | grep -q "^ Depends: $depends\$" || fail "dpkg-deb -I does not list the Depends"
[ "$(dpkg-deb -f "$deb" Version)" = "$version" ] || fail "the package's version is not $version"

dpkg-deb -x "$deb" "$root"
"$(dirname "$0")/checktree.sh" "$root/usr" "$version" "$sample" --window
echo "Debian package OK: $deb"
