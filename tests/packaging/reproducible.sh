#!/usr/bin/env bash
# The same sources give the same packages: copies the sources (the files git
# tracks, as they are in the work tree) into another folder, COPY, builds the
# packages there with scripts/package (the programs alone, compiled afresh),
# and compares each package in DIST with its twin byte for byte. Both are
# made with the time of the same last commit. A difference is shown by the
# package's members that differ, and COPY is kept to look into; otherwise it
# is removed.
# usage: reproducible.sh DIST COPY
set -euo pipefail
dist=$(realpath "$1") copy=$(realpath -m "$2")
fail() { echo "FAIL: $*" >&2; exit 1; }
cd "$(dirname "$0")/../.."

SOURCE_DATE_EPOCH=${SOURCE_DATE_EPOCH:-$(git log -1 --format=%ct)}
export SOURCE_DATE_EPOCH
rm -rf "$copy"
mkdir -p "$copy"
git ls-files -z | tar --null -T - -cf - | tar -xf - -C "$copy"
(cd "$copy" && scripts/package >package.log 2>&1) || fail "scripts/package in $copy failed: see $copy/package.log"

# members PACKAGE: its listing (names, times, owners) and the checksum of
# each member, one a line
members() {
  local root
  root=$(mktemp -d)
  case $1 in
    *.deb) dpkg-deb -c "$1"; dpkg-deb -R "$1" "$root" ;;
    *.zip) zipinfo -T "$1" | tail -n +2; unzip -q "$1" -d "$root" ;;
    *.msi) msiinfo suminfo "$1"; (cd "$root" && msiextract "$1" >/dev/null && msidump -t "$1" >/dev/null 2>&1) ;;
  esac
  (cd "$root" && find . -type f -exec md5sum {} + | sort -k2)
  rm -rf "$root"
}

shopt -s nullglob
packages=("$dist"/ds1grid_*.deb "$dist"/python3-ds1grid_*.deb "$dist"/ds1grid-*.zip "$dist"/ds1grid-*.msi)
[ ${#packages[@]} -gt 0 ] || fail "no packages in $dist"
for package in "${packages[@]}"; do
  twin=$copy/dist/$(basename "$package")
  [ -f "$twin" ] || fail "the second build made no $(basename "$package")"
  if ! cmp -s "$package" "$twin"; then
    echo "$(basename "$package") differs; where its listing and members differ:" >&2
    diff <(members "$package") <(members "$twin") >&2 || true
    fail "two builds of the same sources gave two different $(basename "$package")"
  fi
  echo "$(basename "$package"): the same bytes from $copy ($(stat -c %s "$package") bytes)"
done
rm -rf "$copy"
