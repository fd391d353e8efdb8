#!/usr/bin/env bash
# Checks an installed tree: ROOT is the install prefix (or a package's usr/).
# usage: checktree.sh ROOT VERSION SAMPLE [--window] [--hardened]
# With --window the editor, its desktop entry, the file type of .ds1 files,
# its icon, its manual page and its AppStream data must be there too; with
# --hardened the programs must carry the build's hardening.
set -euo pipefail
root=$1 version=$2 sample=$3
shift 3
window= hardened=
for option in "$@"; do
  case $option in
    --window) window=yes ;;
    --hardened) hardened=yes ;;
    *) echo "checktree.sh: unknown option $option" >&2; exit 2 ;;
  esac
done
fail() { echo "FAIL: $*" >&2; exit 1; }
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

programs=(ds1tool)
[ -n "$window" ] && programs+=(ds1grid)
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

# the manual pages are compressed and render without warnings; ds1tool's
# shows the arguments of every command that --help lists
# manpage NAME: its text in $work/NAME
manpage() {
  local man=$root/share/man/man1/$1.1.gz
  [ -f "$man" ] || fail "share/man/man1/$1.1.gz is not installed"
  gzip -t "$man" || fail "$1.1.gz is not gzip"
  LC_ALL=C MANWIDTH=80 man --warnings=w -l "$man" 2>"$work/manerr" | col -b >"$work/$1" ||
    fail "man -l $1.1.gz exits $?"
  [ ! -s "$work/manerr" ] || fail "man -l $1.1.gz warns: $(cat "$work/manerr")"
  grep -q "ds1grid $version" "$work/$1" || fail "the manual page of $1 does not name version $version"
}
manpage ds1tool
squeeze() { tr -s ' \t' ' ' | sed 's/^ //; s/ $//'; }
squeeze <"$work/ds1tool" >"$work/man.squeezed"
# --help: "ds1tool COMMAND ARGUMENTS", then two spaces or more and the description
"$tool" --help | grep '^ds1tool ' | sed 's/  .*//' | squeeze | while read -r line; do
  grep -qxF "$line" "$work/man.squeezed" || fail "the manual page lacks '$line'"
done
for section in 'EXIT STATUS' DIAGNOSTICS; do
  grep -qx "$section" "$work/ds1tool" || fail "the manual page has no $section"
done

docs=$root/share/doc/ds1grid
grep -qx 'Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/' "$docs/copyright" ||
  fail "share/doc/ds1grid/copyright is not a machine-readable copyright file"
grep -qx 'License: Expat' "$docs/copyright" || fail "the copyright file names no licence"
[[ "$(zcat "$docs/changelog.gz" | sed -n 1p)" == "ds1grid ($version) "* ]] ||
  fail "share/doc/ds1grid/changelog.gz does not begin with version $version"
zcat "$docs/README.md.gz" | grep -q '^scripts/run ' || fail "share/doc/ds1grid/README.md.gz is not README"
"$(dirname "$0")/checkmanual.sh" "$docs/manual"
# as Debian keeps docs: text of more than 4 kB compressed; HTML and pictures
# as they are, for a browser
big=$(find "$docs" -type f -size +4k ! -name '*.gz' ! -name '*.html' ! -name '*.png' ! -name copyright)
[ -z "$big" ] || fail "uncompressed docs of more than 4 kB: $big"

# ds1tool's bash completion, loaded by bash-completion from this tree as from
# /usr/share; completions WORD...: what completing the last word offers, sorted,
# in a folder of a few files
completion=$root/share/bash-completion/completions/ds1tool
[ -f "$completion" ] || fail "share/bash-completion/completions/ds1tool is not installed"
[ -f /usr/share/bash-completion/bash_completion ] || fail "bash-completion is missing (scripts/setup installs it)"
mkdir "$work/files" "$work/files/sub"
touch "$work/files/"{a.ds1,b.json,c.png,d.txt}
completions() {
  (cd "$work/files" && bash --norc --noprofile -c '
    source /usr/share/bash-completion/bash_completion
    export XDG_DATA_DIRS=$1 BASH_COMPLETION_USER_DIR=/nonexistent
    shift
    __load_completion ds1tool || { echo "no completion loaded for ds1tool"; exit 1; }
    registered=$(complete -p ds1tool) && function=${registered#*-F } && function=${function%% *}
    COMP_WORDS=(ds1tool "$@") COMP_CWORD=$# COMP_LINE="ds1tool $*"
    COMP_POINT=${#COMP_LINE}
    "$function" ds1tool "${COMP_WORDS[COMP_CWORD]}" "${COMP_WORDS[COMP_CWORD-1]}"
    for offer in "${COMPREPLY[@]}"; do echo "$offer"; done | sort | tr "\n" " "' bash "$root/share" "$@")
}
# expect WORDS... = OFFERS: completing WORDS offers OFFERS (sorted)
expect() {
  local words=() offers
  while [ "$1" != = ]; do words+=("$1"); shift; done
  shift
  offers=$(completions "${words[@]}")
  [ "$offers" = "$*${*:+ }" ] || fail "completing 'ds1tool ${words[*]}' offers '$offers', not '$*'"
}
# the commands and each command's options are those of --help (of all its
# lines; a command over FILE... takes --jobs and --quiet too)
commands=$("$tool" --help | sed -n 's/^ds1tool \([^ ]*\).*/\1/p' | sort -u)
expect "" = $commands
"$tool" --help | sed -n 's/^ds1tool \([a-z]\)/\1/p' | sed 's/  .*//' |
  awk '{ command = $1; $1 = ""; lines[command] = lines[command] $0 } END { for (c in lines) print c, lines[c] }' |
  while read -r command synopsis; do
    many=
    [[ $synopsis == *FILE...* ]] && many="--jobs --quiet"
    expect "$command" a.ds1 -- = $({ grep -o -- '--[a-z-]*[a-z]' <<<"$synopsis"; printf '%s\n' $many; } | sort -u)
  done
expect ex = export-filtered export-raw
# map files, JSON text and pictures where a command takes them, any file for
# an export, nothing where it takes a number or a tile name
expect info "" = a.ds1 sub
expect copy a.ds1 "" = a.ds1 sub
expect build "" = b.json sub
expect dump a.ds1 "" = b.json sub
expect render a.ds1 "" = c.png sub
expect render a.ds1 c.png --map "" = all
expect render a.ds1 c.png --layers "" = all
expect render a.ds1 c.png --strength "" =
expect flip a.ds1 "" = a.ds1 sub
expect rotate a.ds1 a.ds1 --map 1 --at "" =
expect diff a.ds1 a.ds1 --png "" = c.png sub
expect drag a.ds1 --map 1 "" = a.ds1 sub
expect drag a.ds1 b.ds1 "" =
expect export-raw a.ds1 "" = a.ds1 b.json c.png d.txt sub
expect cell a.ds1 "" =
expect new "" = a.ds1 sub
expect new a.ds1 --maps "" =
expect maps a.ds1 "" = a.ds1 sub
expect names a.ds1 a.ds1 "" =
expect replace a.ds1 "" = a.ds1 sub
expect find a.ds1 --props "" =
expect stats a.ds1 --prop "" =
expect check "" = a.ds1 sub
expect check a.ds1 "" = a.ds1 sub
expect find a.ds1 sub "" = a.ds1 sub
expect info a.ds1 --jobs "" =
expect replace --in-place a.ds1 "" = a.ds1 sub
expect replace a.ds1 a.ds1 "" =
expect merge a.ds1 a.ds1 "" = a.ds1 sub
expect merge a.ds1 a.ds1 a.ds1 "" =
expect merge a.ds1 a.ds1 a.ds1 -o "" = a.ds1 sub
expect merge a.ds1 a.ds1 a.ds1 --favour "" = ours theirs
expect merge a.ds1 a.ds1 a.ds1 --png "" = c.png sub
echo "bash completion: the commands of --help with their options, and file names"

if [ -n "$window" ]; then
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
if [ -n "$window" ]; then
  manpage ds1grid
  for section in 'OPENING A FILE' KEYS; do
    grep -qx "$section" "$work/ds1grid" || fail "the manual page of ds1grid has no $section"
  done

  # the AppStream data: valid, named after its id, launching the installed
  # desktop entry and providing its file type, of this version
  metainfo=$(find "$root/share/metainfo" -name '*.metainfo.xml')
  [ "$(wc -l <<<"$metainfo")" -eq 1 ] && [ -f "$metainfo" ] || fail "not one file in share/metainfo: $metainfo"
  appstreamcli validate --no-net --pedantic "$metainfo" >"$work/validate" 2>&1 ||
    fail "appstreamcli validate: $(cat "$work/validate")"
  ! grep -q '^[EWI]:' "$work/validate" || fail "appstreamcli validate: $(cat "$work/validate")"
  echo "appstreamcli validate: $(cat "$work/validate")"
  field() { xmllint --xpath "string($1)" "$metainfo"; }
  [ "$(basename "$metainfo")" = "$(field /component/id).metainfo.xml" ] || fail "$metainfo is not named after its id"
  [ "$(field '/component/launchable[@type="desktop-id"]')" = ds1grid.desktop ] || fail "the AppStream data launches no ds1grid.desktop"
  [ "$(field /component/provides/mediatype)" = "$type" ] || fail "the AppStream data does not provide $type"
  [ "$(field /component/releases/release/@version)" = "$version" ] || fail "the AppStream release is not $version"
fi

if [ -n "$hardened" ]; then
  "$(dirname "$0")/checkhardening.sh" "${programs[@]/#/$root/bin/}"
fi
echo "installed tree OK: $root"
