#!/usr/bin/env bash
# Checks an installed tree: ROOT is the install prefix (or a package's usr/).
# usage: checktree.sh ROOT VERSION SAMPLE [--window]
# With --window the editor, its desktop entry, the file type of .ds1 files
# and its icon must be there too.
set -euo pipefail
root=$1 version=$2 sample=$3 window=${4:-}
fail() { echo "FAIL: $*" >&2; exit 1; }
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

programs=(ds1tool)
[ "$window" = --window ] && programs+=(ds1grid)
for p in "${programs[@]}"; do
  [ -x "$root/bin/$p" ] || fail "bin/$p is not installed"
  if ldd "$root/bin/$p" | grep 'not found'; then fail "bin/$p misses a library"; fi
done

# the installed ds1tool works on the sample
tool=$root/bin/ds1tool
[ "$("$tool" --version)" = "ds1tool $version" ] || fail "ds1tool --version: $("$tool" --version)"
"$tool" info "$sample" >"$work/info" || fail "ds1tool info exits $?"
grep -qx 'Tilename: Straße' "$work/info" || fail "ds1tool info: $(cat "$work/info")"
"$tool" copy "$sample" "$work/copy.ds1" || fail "ds1tool copy exits $?"
cmp -s "$sample" "$work/copy.ds1" || fail "ds1tool copy changed the bytes"

# the manual page renders without warnings and shows every line of the usage
man=$root/share/man/man1/ds1tool.1
[ -f "$man" ] || fail "share/man/man1/ds1tool.1 is not installed"
LC_ALL=C MANWIDTH=80 man --warnings=w -l "$man" 2>"$work/manerr" | col -b >"$work/man" ||
  fail "man -l exits $?"
[ ! -s "$work/manerr" ] || fail "man -l warns: $(cat "$work/manerr")"
grep -q "ds1grid $version" "$work/man" || fail "the manual page does not name version $version"
squeeze() { tr -s ' \t' ' ' | sed 's/^ //; s/ $//'; }
squeeze <"$work/man" >"$work/man.squeezed"
"$tool" --help | sed 's/^usage://' | squeeze | while read -r line; do
  grep -qxF "$line" "$work/man.squeezed" || fail "the manual page lacks '$line'"
done
for section in 'EXIT STATUS' DIAGNOSTICS; do
  grep -qx "$section" "$work/man" || fail "the manual page has no $section"
done

[ -f "$root/share/doc/ds1grid/copyright" ] || fail "share/doc/ds1grid/copyright is not installed"

if [ "$window" = --window ]; then
  entry=$root/share/applications/ds1grid.desktop
  [ -f "$entry" ] || fail "share/applications/ds1grid.desktop is not installed"
  desktop-file-validate "$entry" || fail "desktop-file-validate rejects the desktop entry"
  grep -qx 'Exec=ds1grid %f' "$entry" || fail "the desktop entry does not pass ds1grid a file"
  # the file type it declares is the one the MIME package defines for *.ds1
  types=$root/share/mime/packages/ds1grid.xml
  [ -f "$types" ] || fail "share/mime/packages/ds1grid.xml is not installed"
  xmllint --noout "$types" || fail "xmllint rejects the MIME package"
  type=$(sed -n 's/^MimeType=\(.*\);$/\1/p' "$entry")
  [ -n "$type" ] || fail "the desktop entry declares no MIME type"
  mkdir -p "$work/mime/packages"
  cp "$types" "$work/mime/packages/"
  XDG_DATA_HOME=$work XDG_DATA_DIRS=$work update-mime-database "$work/mime" 2>"$work/mimeerr" || fail "update-mime-database exits $?: $(cat "$work/mimeerr")"
  [ ! -s "$work/mimeerr" ] || fail "update-mime-database warns: $(cat "$work/mimeerr")"
  grep -qx "50:$type:\*.ds1" "$work/mime/globs2" || fail "no glob *.ds1 for $type: $(cat "$work/mime/globs2")"
  grep -qx "$type" "$work/mime/types" || fail "$type is not among the known types"
  grep -qx 'Icon=ds1grid' "$entry" || fail "the desktop entry names another icon"
  icons=$root/share/icons/hicolor
  [ -f "$icons/scalable/apps/ds1grid.svg" ] || fail "the SVG icon is not installed"
  for size in 16 32 48; do
    file "$icons/${size}x$size/apps/ds1grid.png" | grep -q "PNG image data, $size x $size," ||
      fail "no $size x $size PNG icon"
  done
fi
echo "installed tree OK: $root"
