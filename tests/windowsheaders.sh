#!/bin/sh
# A Windows build searches and reads no header of the build machine: its
# compile commands name no host include folder, and the headers that its
# objects were compiled from (the compiler's dependency files) are mingw-w64's,
# the project's and the header-only libraries' copies in the build tree.
# Usage: windowsheaders.sh BUILD
build=$1
host='(/usr|/usr/local)/include(/|$)'
commands=$build/compile_commands.json
if [ ! -f "$commands" ]; then
  echo "$commands is missing: the Windows build writes it (CMAKE_EXPORT_COMPILE_COMMANDS)" >&2
  exit 1
fi
# every folder that a command names for headers, on its line or in the
# response files it reads them from
folders=$( (grep '"command":' "$commands"; find "$build" -name 'includes_*.rsp' -exec cat {} +) |
  grep -oE '(-I|-isystem|-idirafter|-iquote)[[:space:]]*[^[:space:]"]+' |
  sed -E 's/^(-I|-isystem|-idirafter|-iquote)[[:space:]]*//' | sort -u)
found=$(printf '%s\n' "$folders" | grep -E "^$host" || true)
if [ -n "$found" ]; then
  echo "The Windows build in $build searches the build machine's headers:" $found >&2
  exit 1
fi
depfiles=$(find "$build" -name '*.obj.d' -path '*/CMakeFiles/*')
if [ -z "$depfiles" ]; then
  echo "$build has no dependency files: build it first" >&2
  exit 1
fi
read=$(cat $depfiles | tr ' \\' '\n\n' | grep -E "^$host" | sort -u || true)
if [ -n "$read" ]; then
  echo "The Windows build in $build read the build machine's headers:" >&2
  printf '%s\n' "$read" | head -n 20 >&2
  exit 1
fi
echo "$build: $(printf '%s\n' "$folders" | wc -l) header folders, $(echo $depfiles | wc -w) objects;" \
  "no header of the build machine searched or read"
