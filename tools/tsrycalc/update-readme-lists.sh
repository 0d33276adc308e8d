#!/usr/bin/env bash
# Writes the lists of request forms, operators, units and names of the manual's page on request
# scripts anew from the engine's own tables (tsrycalc --list readme), between their two marker
# lines.
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
build=$root/build/${TESSARY_PRESET:-dev}
page=$root/docs/manual/request-scripts.md
lists=$(mktemp)
trap 'rm -f "$lists" "$lists.new"' EXIT
TESSARY_HOME=${TESSARY_HOME:-$build/home} "$build/bin/tsrycalc" --list readme >"$lists"
awk -v lists="$lists" '
  /^<!-- tsrycalc --list readme: end -->$/ { skipping = 0 }
  !skipping { print }
  /^<!-- tsrycalc --list readme: begin -->$/ {
    while ((getline line < lists) > 0) print line
    skipping = 1
  }' "$page" >"$lists.new"
cp "$lists.new" "$page"
