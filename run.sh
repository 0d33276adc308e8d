#!/usr/bin/env bash
# Builds tsrycalc and what it loads (the engine's modules and every function pack, not the tests
# and benchmarks), then calculates a request script with it: with no arguments the introduction
# examples/intro.req, otherwise the script (and options) given, e.g.
#   ./run.sh examples/units.req      ./run.sh --trace my.req      ./run.sh - < my.req
# A worksheet file (FILE.tsd, with tsrysheet's options after it) is opened, calculated and
# printed by tsrysheet instead (the build also makes the example worksheet):
#   ./run.sh build/run/examples/worksheet.tsd      ./run.sh my.tsd --pdf my.pdf
# TESSARY_PRESET picks the CMake preset (default run: a unity build with precompiled headers, in
# build/run); TESSARY_JOBS caps the build's jobs (default: the cores). The build's progress goes
# to standard error.
set -euo pipefail
root=$(cd "$(dirname "$0")" && pwd)
preset=${TESSARY_PRESET:-run}
build=$root/build/$preset
jobs=${TESSARY_JOBS:-$(nproc)}
case "$jobs" in
  '' | *[!0-9]* | 0) echo "run.sh: TESSARY_JOBS takes a number of jobs above 0, not \"$jobs\"" >&2; exit 2 ;;
esac
# The package check is slow: only on the first run and when the package list changed.
stamp=$build/.packages-checked
if [ ! -e "$stamp" ] || [ "$root/scripts/packages.txt" -nt "$stamp" ]; then
  "$root/scripts/install-packages.sh" >&2
  mkdir -p "$build" && touch "$stamp"
fi
# Ninja configures again by itself when a CMake file changed.
if [ ! -f "$build/build.ninja" ]; then
  (cd "$root" && cmake --preset "$preset") >&2 || { echo "run.sh: configuring failed" >&2; exit 1; }
fi
program=tsrycalc
targets=(tsrycalc)
case "${1:-}" in *.tsd) program=tsrysheet; targets=(tsrysheet example_worksheet) ;; esac
# Ninja itself: with nothing to rebuild it answers in a fraction of a second.
build_command=(cmake --build "$build" -j "$jobs" --target "${targets[@]}")
if command -v ninja >/dev/null; then build_command=(ninja -C "$build" -j "$jobs" "${targets[@]}"); fi
# An estimate before the first build: its steps at the CPU seconds a step of the first build
# of tsrycalc took when measured (README), spread over the jobs.
cpu_seconds_per_step=2
if command -v ninja >/dev/null && [ ! -f "$build/.ninja_log" ]; then
  steps=$(ninja -C "$build" -t commands "${targets[@]}" 2>/dev/null | wc -l || true)
  if [ "${steps:-0}" -gt 50 ]; then
    per_step=$cpu_seconds_per_step
    minutes=$(awk -v s="$steps" -v p="$per_step" -v j="$jobs" 'BEGIN {m = s * p / j / 60; printf "%d", m < 1 ? 1 : m + 0.5}')
    echo "run.sh: building $steps steps with $jobs jobs: about $minutes minutes on $jobs free cores (longer on a busy machine; TESSARY_JOBS caps the jobs)" >&2
  fi
fi
if ! (cd "$root" && "${build_command[@]}") >&2; then
  echo "run.sh: the build failed (the messages above say where)" >&2
  exit 1
fi
export TESSARY_HOME=${TESSARY_HOME:-$build/home}
if [ $# -eq 0 ]; then set -- "$root/examples/intro.req"; fi
exec "$build/bin/$program" "$@"
