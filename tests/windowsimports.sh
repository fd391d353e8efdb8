#!/bin/sh
# Every DLL that the given Windows programs import is one of Windows' own.
# Usage: windowsimports.sh OBJDUMP PROGRAM...
objdump=$1
shift
for exe in "$@"; do
  dlls=$("$objdump" -p "$exe" | sed -n 's/^[[:space:]]*DLL Name: //p') || exit 1
  if [ -z "$dlls" ]; then
    echo "$exe: no import table found" >&2
    exit 1
  fi
  for dll in $dlls; do
    case "$(printf '%s' "$dll" | tr 'A-Z' 'a-z')" in
      kernel32.dll | msvcrt.dll | user32.dll | gdi32.dll | advapi32.dll | shell32.dll | ole32.dll | \
      comdlg32.dll | comctl32.dll | uxtheme.dll | oleacc.dll | oleaut32.dll | api-ms-win-*.dll)
        echo "$(basename "$exe"): $dll" ;;
      *)
        echo "$(basename "$exe") imports $dll, which is not part of Windows" >&2
        exit 1 ;;
    esac
  done
done
