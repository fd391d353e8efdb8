#!/usr/bin/env bash
# `cmake --install` of the build into a temporary prefix, then the tree it made.
# usage: install.sh CMAKE BUILD VERSION SAMPLE [--window]
set -euo pipefail
cmake=$1 build=$2
shift 2
prefix=$(mktemp -d)
trap 'rm -rf "$prefix"' EXIT
"$cmake" --install "$build" --prefix "$prefix" >/dev/null
"$(dirname "$0")/checktree.sh" "$prefix" "$@"
