#!/usr/bin/env bash
# `cmake --install` of the build into a temporary prefix, then the tree it made,
# and with --python the Python package, which the install puts where the
# Python PYTHON imports packages for the prefix (SITEDIR, the build's
# sitedir.py, says where).
# usage: install.sh CMAKE BUILD VERSION SAMPLE [--window] [--hardened] [--python PYTHON SITEDIR]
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
  dir=$("${python[0]}" "${python[1]}" "$prefix")
  "$(dirname "$0")/checkpython.sh" "$prefix" "${dir#"$prefix"/}" "$prefix" "$version" "$sample"
fi
