#!/bin/sh
# The build home's files and their checksums (lock files left out): `record` writes them to a
# file before the tests, `compare` fails naming what the tests added or changed.
set -e
action=$1 home=$2 state=$3
list() { (cd "$home" && find . -type f ! -name '*.lock' | LC_ALL=C sort | while read -r f; do sha256sum "$f"; done); }
case $action in
  record) list > "$state" ;;
  compare)
    if ! list | diff "$state" - > "$state.diff"; then
      echo "the tests changed the build home $home:"
      cat "$state.diff"
      exit 1
    fi
    echo "the build home is as before the tests" ;;
  *) echo "usage: $0 record|compare HOME STATE" >&2; exit 2 ;;
esac
