#!/bin/sh
# Instructions per user function call: fib 25 through tsrycalc_bench's in-process run under
# callgrind; the inclusive count of the outermost lambda call over fib 25's 242,785 calls.
#   tools/bench/call_instructions.sh BUILD_DIR [OUT_FILE]
set -eu
build=${1:?usage: call_instructions.sh BUILD_DIR [OUT_FILE]}
out=${2:-/tmp/call_instructions.$$.out}
command -v valgrind >/dev/null || { echo "valgrind is not installed" >&2; exit 1; }
valgrind --tool=callgrind --callgrind-out-file="$out" \
  "$build/bin/tsrycalc_bench" --only fib25 --engine-only --reps 1 >/dev/null 2>&1
callgrind_annotate --inclusive=yes "$out" 2>/dev/null |
  grep -E "Execute::call_lambda\(.*\) \[" | head -1 |
  awk '{ gsub(",", "", $1); printf "%.0f instructions per call (fib 25, %s in all)\n", $1 / 242785, $1 }'
