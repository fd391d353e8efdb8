#!/usr/bin/env bash
# `cmake --install` of the build into a temporary prefix, then the tree it made,
# and with --python the Python module, which the build installs into DIR
# under its prefix PREFIX.
# usage: install.sh CMAKE BUILD VERSION SAMPLE [--window] [--hardened] [--python DIR PREFIX]
set -euo pipefail
cmake=$1 build=$2 version=$3 sample=$4
shift 4
options=() python=()
while [ $# -gt 0 ]; do
  case $1 in
    --python) python=("$2" "$3"); shift 3 ;;
    *) options+=("$1"); shift ;;
  esac
done
prefix=$(mktemp -d)
trap 'rm -rf "$prefix"' EXIT
"$cmake" --install "$build" --prefix "$prefix" >/dev/null
"$(dirname "$0")/checktree.sh" "$prefix" "$version" "$sample" "${options[@]}"
if [ ${#python[@]} -gt 0 ]; then
  "$(dirname "$0")/checkpython.sh" "$prefix" "${python[0]}" "${python[1]}" "$version" "$sample"
fi
