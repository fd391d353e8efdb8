#!/bin/sh
# No Windows program keeps a thread's own object that has a destructor: with
# mingw-w64's threads such a destructor runs as the thread ends, after the
# object's storage has been freed (its fields read back as garbage, and a
# buffer it owns is freed from a wild pointer, now and then). A program that
# has one links __cxa_thread_atexit, which registers those destructors.
# Usage: windowsthreadexit.sh NM PROGRAM...
nm=$1
shift
for exe in "$@"; do
  symbols=$("$nm" "$exe") || exit 1
  if printf '%s\n' "$symbols" | grep -q '__cxa_thread_atexit$'; then
    echo "$(basename "$exe") keeps a thread_local object with a destructor; hold it another way" >&2
    exit 1
  fi
  echo "$(basename "$exe"): no thread-exit destructors"
done
