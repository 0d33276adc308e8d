#!/usr/bin/env bash
# Every configure preset of CMakePresets.json configures from the sources as they stand (into a
# scratch folder, so no build of a user's is touched), and every preset the README, the manual
# and docs/ (with the architecture pages) name exists.
#   presets_test.sh SOURCE_DIR
set -uo pipefail
source_dir=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$source_dir" || exit 1
mapfile -t presets < <(cmake --list-presets=configure 2>/dev/null | awk -F'"' '/^ *"/ { print $2 }')
[ ${#presets[@]} -gt 0 ] || { echo "no configure presets listed"; exit 1; }
failures=0
for preset in "${presets[@]}"; do
  if cmake --preset "$preset" -B "$work/$preset" >"$work/$preset.log" 2>&1; then
    echo "ok: $preset configures"
  else
    echo "FAILED: preset $preset does not configure:"
    tail -20 "$work/$preset.log"
    failures=$((failures + 1))
  fi
done
# Presets named in the documents ("TESSARY_PRESET=NAME" or "preset `NAME`").
mapfile -t named < <(cat README.md docs/*.md docs/manual/*.md docs/architecture/*.md 2>/dev/null |
  grep -oE 'TESSARY_PRESET=[a-z0-9-]+|preset `[a-z0-9-]+`' |
  sed -E 's/^TESSARY_PRESET=//; s/^preset `//; s/`$//' | sort -u)
for name in "${named[@]}"; do
  if ! printf '%s\n' "${presets[@]}" | grep -qx -- "$name"; then
    echo "FAILED: the documents name preset $name, which CMakePresets.json does not have"
    failures=$((failures + 1))
  fi
done
echo "${#presets[@]} presets, ${#named[@]} named in the documents, $failures failures"
[ $failures -eq 0 ]
