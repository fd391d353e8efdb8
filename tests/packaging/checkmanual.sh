#!/usr/bin/env bash
# Checks the manual's HTML pages as a package holds them: FOLDER has the
# first page index.html and the pages it links, and every link and picture
# of each page that stays in the manual leads to a file in FOLDER.
# usage: checkmanual.sh FOLDER
set -euo pipefail
folder=$1
fail() { echo "FAIL: $*" >&2; exit 1; }
[ -f "$folder/index.html" ] || fail "no manual's first page $folder/index.html"
pages=0
for page in "$folder"/*.html; do
  pages=$((pages + 1))
  for target in $(grep -o '\(href\|src\)="[^"]*"' "$page" | sed 's/^[a-z]*="\([^"#]*\).*/\1/' | sort -u); do
    case $target in
      '' | *:*) ;;  # an anchor of the page itself, or a URL
      *) [ -f "$folder/$target" ] || fail "$(basename "$page") links $target, which the manual lacks" ;;
    esac
  done
done
grep -q 'href="window.html"' "$folder/index.html" || fail "the first page links no page of the window"
echo "manual: $pages pages in $folder, their links inside it resolve"
