#!/usr/bin/env bash
# Checks the Windows zip: README.txt and LICENSE.txt at its top, ds1tool.exe
# (and whatever other programs it holds) in bin/ as 32-bit Windows programs
# that import only the system's own DLLs, each with its icon, its version
# information carrying VERSION and its manifest.
# usage: checkzip.sh ZIP VERSION
set -euo pipefail
zip=$1 version=$2
fail() { echo "FAIL: $*" >&2; exit 1; }
root=$(mktemp -d) work=$(mktemp -d)
trap 'rm -rf "$root" "$work"' EXIT

unzip -l "$zip"
unzip -q "$zip" -d "$root"
for f in README.txt LICENSE.txt bin/ds1tool.exe; do
  [ -f "$root/$f" ] || fail "the zip holds no $f"
done
grep -q '^MIT License' "$root/LICENSE.txt" || fail "LICENSE.txt is not the licence"

# value KEY: the value of KEY in a version block's strings (on stdin)
value() { strings -e l -n 1 | awk -v key="$1" 'previous == key { print; exit } { previous = $0 }'; }

# checkresources EXE NAME: an icon with the 16, 32, 48 and 256 px images, a
# version block of VERSION in numbers and in text, and a manifest that
# declares long names
checkresources() {
  local exe=$1 name=$2 sizes block=$work/version numbers manifest
  wrestool -x --type=group_icon "$exe" -o "$work/icon.ico" || fail "$name has no icon"
  [ -s "$work/icon.ico" ] || fail "$name has no icon"
  sizes=$(icotool -l "$work/icon.ico" | sed -n 's/.*--width=\([0-9]*\).*/\1/p' | sort -n |
    tr '\n' ' ')
  [ "$sizes" = "16 32 48 256 " ] || fail "$name's icon has the sizes $sizes"
  wrestool -x --raw --type=version "$exe" >"$block"
  [ -s "$block" ] || fail "$name has no version information"
  for key in FileVersion ProductVersion; do
    [ "$(value $key <"$block")" = "$version" ] || fail "$name's $key is '$(value $key <"$block")', not $version"
  done
  [ "$(value OriginalFilename <"$block")" = "$(basename "$exe")" ] || fail "$name's OriginalFilename is wrong"
  [ "$(value ProductName <"$block")" = ds1grid ] || fail "$name's ProductName is not ds1grid"
  value LegalCopyright <"$block" | grep -q '^Copyright' || fail "$name has no LegalCopyright"
  value FileDescription <"$block" | grep -q . || fail "$name has no FileDescription"
  # the numbers after the fixed part's signature FEEF04BD: the file version's
  # high and low words, as major.minor.patch.tweak
  numbers=$(od -An -v -tx1 "$block" | tr -d ' \n' | sed -n 's/^.*bd04effe........\(................\).*$/\1/p' |
    sed -E 's/^(..)(..)(..)(..)(..)(..)(..)(..)$/printf "%d.%d.%d.%d" 0x\4\3 0x\2\1 0x\8\7 0x\6\5/' | sh)
  [ "$numbers" = "$(echo "$version.0.0.0" | cut -d. -f1-4)" ] || fail "$name's version numbers are $numbers"
  manifest=$(wrestool -x --raw --type=24 "$exe")
  [ -n "$manifest" ] || fail "$name has no manifest"
  echo "$manifest" | grep -q '<longPathAware[^>]*>true</longPathAware>' || fail "$name's manifest is not longPathAware"
  echo "$manifest" | grep -qi 'dpiAware' && fail "$name's manifest declares DPI awareness"
  echo "$name: icon of ${sizes% } px, version $version ($numbers), manifest with longPathAware"
}

# DLLs every Windows installation has
system='^(kernel32|user32|gdi32|comdlg32|comctl32|shell32|advapi32|ole32|oleaut32|shlwapi|uxtheme|msvcrt|ws2_32|version|winmm|imm32)\.dll$'
shopt -s nullglob
for exe in "$root"/bin/*.exe; do
  name=${exe#"$root"/}
  kind=$(file -b "$exe")
  [[ $kind == "PE32 executable"* ]] || fail "$name is $kind"
  dlls=$(objdump -p "$exe" | sed -n 's/^\s*DLL Name: //p')
  [ -n "$dlls" ] || fail "$name imports no DLL"
  for dll in $dlls; do
    echo "$dll" | tr 'A-Z' 'a-z' | grep -Eq "$system" || fail "$name imports $dll"
  done
  echo "$name: $kind; imports" $dlls
  checkresources "$exe" "$name"
done
echo "Windows zip OK: $zip"
