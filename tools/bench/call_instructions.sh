#!/bin/sh
# Instructions per user function call: fib 25 through tsrycalc_bench's in-process run under
# callgrind; the inclusive count of the outermost lambda call over fib 25's 242,785 calls,
# then the engine's own functions by their own instructions per call, largest first.
#   tools/bench/call_instructions.sh BUILD_DIR [OUT_FILE]
set -eu
build=${1:?usage: call_instructions.sh BUILD_DIR [OUT_FILE]}
out=${2:-/tmp/call_instructions.$$.out}
calls=242785
command -v valgrind >/dev/null || { echo "valgrind is not installed" >&2; exit 1; }
valgrind --tool=callgrind --callgrind-out-file="$out" \
  "$build/bin/tsrycalc_bench" --only fib25 --engine-only --reps 1 >/dev/null 2>&1
callgrind_annotate --inclusive=yes "$out" 2>/dev/null |
  grep -E "Execute::call_lambda\(.*\) \[" | head -1 |
  awk -v calls=$calls '{ gsub(",", "", $1); printf "%.0f instructions per call (fib 25, %s in all)\n", $1 / calls, $1 }'
# Own instructions per call of each function of the engine library, 3 or more.
callgrind_annotate "$out" 2>/dev/null |
  grep -F "libcalccore10.so]" |
  awk -v calls=$calls '{
      n = $1; gsub(",", "", n); n /= calls
      if (n < 3) next
      name = $0; sub(/^ *[0-9,]+ +\([ 0-9.]+%\) +/, "", name); sub(/ \[[^]]*\]$/, "", name)
      sub(/^[^:]*:/, "", name); sub(/'"'"'[0-9]+$/, "", name)
      printf "%6.0f  %s\n", n, name
    }'
