#!/bin/sh
# Checks the Windows installer under Wine (run by winexvfb.sh, which gives it
# an Xvfb and a fresh Wine prefix): msiexec installs it quietly; both
# programs, the manual beside them (checkmanual.sh), the Start menu shortcut
# and the .ds1 file type are there; a .ds1
# file opened through its file type (`start`, as a double-click in Explorer
# does) loads in ds1grid.exe, which smokedriver.exe sees; msiexec uninstalls
# it and all of that is gone again.
# usage: checkmsi.sh MSI SMOKEDRIVER.EXE SAMPLE.ds1
set -u
msi=$(realpath "$1")
driver=$(realpath "$2")
sample=$3

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() {
    echo "FAIL: $*"
    exit 1
}
# no menu entries or file types of the desktop from what Wine installs
export WINEDLLOVERRIDES="$WINEDLLOVERRIDES;winemenubuilder.exe=d"

# a Unix path as Wine's drive Z: spells it
winpath() {
    printf 'Z:%s' "$1" | tr / '\\'
}
# the default value of a registry key, or nothing when there is no such key
defaultvalue() {
    "$WINE" reg query "$1" /ve 2>/dev/null | tr -d '\r' | sed -n 's/^ *(Default) *REG_SZ *//p'
}
# the installed programs' folder under Program Files, if any
installed() {
    find "$WINEPREFIX/drive_c" -maxdepth 3 -path '*/Program Files*/ds1grid' -type d
}
# the Start menu shortcut: all users' (Wine puts it in the user's)
shortcut() {
    find "$WINEPREFIX/drive_c" -path '*/Start Menu/Programs/ds1grid.lnk'
}

"$WINE" msiexec /i "$(winpath "$msi")" /qn || fail "msiexec /i exits $?"
folder=$(installed)
[ -n "$folder" ] || fail "nothing under Program Files after the install"
for f in ds1grid.exe ds1tool.exe README.txt LICENSE.txt; do
    [ -f "$folder/$f" ] || fail "the install has no $f"
done
"$(dirname "$0")/checkmanual.sh" "$folder/manual" || fail "the install's manual is not whole"
echo "installed: $(cd "$folder" && ls | tr '\n' ' ')in ${folder#"$WINEPREFIX/"}"
[ -n "$(shortcut)" ] || fail "no Start menu shortcut"
echo "Start menu: $(shortcut | sed "s|^$WINEPREFIX/||")"

progid=$(defaultvalue 'HKCR\.ds1')
[ "$progid" = ds1grid.map ] || fail "HKCR\\.ds1 names '$progid', not ds1grid.map"
command=$(defaultvalue 'HKCR\ds1grid.map\shell\open\command')
case $command in
    *'\ds1grid\ds1grid.exe" "%1"') ;;
    *) fail "the open verb runs '$command'" ;;
esac
icon=$(defaultvalue 'HKCR\ds1grid.map\DefaultIcon')
case $icon in
    *'\ds1grid\ds1grid.exe,0') ;;
    *) fail "the file type's icon is '$icon'" ;;
esac
echo "HKCR\\.ds1 = $progid; open: $command; icon: $icon"

# a file with a space in its name, opened as Explorer opens it
cp "$sample" "$work/my map.ds1" || fail "no sample $sample"
"$WINE" start /unix "$work/my map.ds1" || fail "start exits $?"
"$WINE" "$driver" started "Filetype: 18" || fail "ds1grid.exe did not load the file it was opened with"
"$WINE" "$driver" close || fail "closing Form1"
timeout 120 wineserver -w || fail "Wine's programs still run 120 s after Form1 was closed"

"$WINE" msiexec /x "$(winpath "$msi")" /qn || fail "msiexec /x exits $?"
[ -z "$(installed)" ] || fail "the uninstall left $(installed)"
[ -z "$(shortcut)" ] || fail "the uninstall left the Start menu shortcut $(shortcut)"
for key in 'HKCR\.ds1' 'HKCR\ds1grid.map'; do
    "$WINE" reg query "$key" >/dev/null 2>&1 && fail "the uninstall left $key"
done
echo "uninstalled: no files, shortcut or registry keys left"
echo "Windows installer OK: $1"
