#!/usr/bin/env bash
# Checks the Windows zip: README.txt and LICENSE.txt at its top, the manual
# beside the programs in bin/manual/ (checkmanual.sh), ds1tool.exe
# (and whatever other programs it holds) in bin/ as Windows programs (32-bit
# ones in a -win32 zip, 64-bit ones in a -win64 zip) that import only the system's own DLLs, each with its icon, its version
# information carrying VERSION and its manifest, and hardened: ASLR (with
# the relocations it needs), DEP, terminal-server awareness and the stack
# protector.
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
"$(dirname "$0")/checkmanual.sh" "$root/bin/manual"
grep -q '^MIT License' "$root/LICENSE.txt" || fail "LICENSE.txt is not the licence"

# value KEY: the value of KEY in a version block's strings (on stdin)
value() { strings -e l -n 1 | awk -v key="$1" 'previous == key { print; exit } { previous = $0 }'; }

# checkresources EXE NAME: an icon with the 16, 32, 48 and 256 px images, a
# version block of VERSION in numbers and in text, and a manifest that
# declares long names (and for ds1grid.exe, per-monitor DPI awareness)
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
  # the window scales itself by each monitor's DPI; ds1tool has no window
  if [[ $name == *ds1grid.exe ]]; then
    echo "$manifest" | grep -q '<dpiAwareness[^>]*>PerMonitorV2, PerMonitor</dpiAwareness>' ||
      fail "$name's manifest is not aware of each monitor's DPI (PerMonitorV2, PerMonitor)"
    echo "$manifest" | grep -q '<dpiAware[^>]*>true/pm</dpiAware>' || fail "$name's manifest lacks dpiAware true/pm"
  else
    echo "$manifest" | grep -qi 'dpiAware' && fail "$name's manifest declares DPI awareness"
  fi
  echo "$name: icon of ${sizes% } px, version $version ($numbers), manifest with longPathAware"
}

# checkhardening EXE NAME: the DllCharacteristics that the build sets (and
# HIGH_ENTROPY_VA in a 64-bit program), a .reloc section for ASLR to move the
# program with, and libssp's stack protector, whose message is linked in only
# when the program's code checks its stack
checkhardening() {
  local exe=$1 name=$2 header flags wanted=(DYNAMIC_BASE NX_COMPAT TERMINAL_SERVICE_AWARE)
  header=$(objdump -p "$exe")
  flags=$(sed -n '/^DllCharacteristics/,/^[^\t]/s/^\t\+\([A-Z_]*\)$/\1/p' <<<"$header" | sort | tr '\n' ' ')
  grep -q '^Magic.*PE32+' <<<"$header" && wanted+=(HIGH_ENTROPY_VA)
  for flag in "${wanted[@]}"; do
    [[ " $flags" == *" $flag "* ]] || fail "$name lacks $flag (DllCharacteristics: $flags)"
  done
  grep -q ' \.reloc ' <<<"$(objdump -h "$exe")" || fail "$name has no relocations for ASLR"
  grep -q '^\*\*\* stack smashing detected \*\*\*' <<<"$(strings -a "$exe")" || fail "$name has no stack protector"
  echo "$name: DllCharacteristics ${flags% }, relocations, stack protector"
}

# DLLs every Windows installation has
system='^(kernel32|user32|gdi32|comdlg32|comctl32|shell32|advapi32|ole32|oleaut32|oleacc|shlwapi|uxtheme|msvcrt|ws2_32|version|winmm|imm32)\.dll$'
case $zip in
  *-win64.zip) pe="PE32+ executable" ;;
  *) pe="PE32 executable" ;;
esac
shopt -s nullglob
for exe in "$root"/bin/*.exe; do
  name=${exe#"$root"/}
  kind=$(file -b "$exe")
  [[ $kind == "$pe "* ]] || fail "$name is $kind, not $pe"
  dlls=$(objdump -p "$exe" | sed -n 's/^\s*DLL Name: //p')
  [ -n "$dlls" ] || fail "$name imports no DLL"
  for dll in $dlls; do
    echo "$dll" | tr 'A-Z' 'a-z' | grep -Eq "$system" || fail "$name imports $dll"
  done
  echo "$name: $kind; imports" $dlls
  checkresources "$exe" "$name"
  checkhardening "$exe" "$name"
done
echo "Windows zip OK: $zip"
