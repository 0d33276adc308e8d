#!/usr/bin/env bash
# Runs ./run.sh as the README's first command (no arguments, no display, no preset) and checks
# what a new user must see: exit status 0, the note that no display was found, one "K: VALUE"
# line for each result of the example worksheet and the PDF the note names.
#   scripts/ci/first-run-check.sh
set -uo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
cd "$root"
log=$(mktemp)
trap 'rm -f "$log"' EXIT
start=$(date +%s)
env -u DISPLAY -u WAYLAND_DISPLAY -u TESSARY_PRESET -u TESSARY_HOME ./run.sh >"$log" 2>&1 </dev/null
status=$?
seconds=$(( $(date +%s) - start ))
fail() {
  echo "first-run-check: ./run.sh: $*" >&2
  echo "---- what ./run.sh printed (last 60 lines) ----" >&2
  tail -n 60 "$log" >&2
  exit 1
}
[ $status -eq 0 ] || fail "exit status $status after $seconds s"
grep -q '^run.sh: no display' "$log" || fail "no note that the display is missing"
pdf=$root/build/run/examples/worksheet.pdf
[ -s "$pdf" ] || fail "no PDF at $pdf"
head -c 5 "$pdf" | grep -q '%PDF-' || fail "$pdf is not a PDF"
# The example's results, as tsrysheet prints them (the energy of its first evaluation among them).
results=$(grep -cE '^[0-9]+: ' "$log")
[ "$results" -ge 4 ] || fail "$results result lines, expected at least 4"
# As the worksheet shows it: in its result format, powers of ten from 10^3.
grep -qE '^[0-9]+: 6 × 10³ J$' "$log" || fail "the example's first result (6 × 10³ J) is missing"
# Each result once: the build does not print them too.
repeated=$(grep -E '^[0-9]+: ' "$log" | sort | uniq -d | head -1)
[ -z "$repeated" ] || fail "a result printed twice: $repeated"
echo "first-run-check: ./run.sh passed in $seconds s ($results results, $pdf)"
