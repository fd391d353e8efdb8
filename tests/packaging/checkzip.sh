#!/usr/bin/env bash
# Checks the Windows zip: README.txt and LICENSE.txt at its top, ds1tool.exe
# (and whatever other programs it holds) in bin/ as 32-bit Windows programs
# that import only the system's own DLLs.
# usage: checkzip.sh ZIP
set -euo pipefail
zip=$1
fail() { echo "FAIL: $*" >&2; exit 1; }
root=$(mktemp -d)
trap 'rm -rf "$root"' EXIT

unzip -l "$zip"
unzip -q "$zip" -d "$root"
for f in README.txt LICENSE.txt bin/ds1tool.exe; do
  [ -f "$root/$f" ] || fail "the zip holds no $f"
done
grep -q '^MIT License' "$root/LICENSE.txt" || fail "LICENSE.txt is not the licence"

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
done
echo "Windows zip OK: $zip"
