#!/usr/bin/env bash
# usage: ./run.sh [FILE [OPTION]...]
# Builds the program and what it loads (the engine's modules, every function pack; for the window
# also its help pages and e-books; not the tests and benchmarks) and runs it. The build's progress
# goes to standard error.
#   ./run.sh
#       the worksheet program `tessary` with the example worksheet (built from
#       examples/worksheet.req). Without a display (neither DISPLAY nor WAYLAND_DISPLAY) it says so
#       and takes the headless path instead: tsrysheet calculates the example worksheet, prints its
#       results and writes its pages to a PDF beside it.
#   ./run.sh my.tsd ...      ./run.sh build/run/examples/worksheet.tsd      ./run.sh my.tsd --pdf my.pdf
#       worksheet files (FILE.tsd, FILE.tst) open in the program window; without a display, or with
#       tsrysheet's options after the file, tsrysheet opens, calculates and prints the worksheet.
#   ./run.sh examples/intro.tsk      ./run.sh examples/units.req --digits 3      ./run.sh - < my.req
#       anything else is a request script (and options) for tsrycalc, typed (.tsk) or in the wire
#       form.
#   ./run.sh --help
#       this text.
# Environment:
#   TESSARY_PRESET=NAME   the CMake preset (default run: a unity build with precompiled headers,
#                         in build/run)
#   TESSARY_JOBS=N        caps the build's jobs (default: the cores)
set -euo pipefail
root=$(cd "$(dirname "$0")" && pwd)
preset=${TESSARY_PRESET:-run}
build=$root/build/$preset
jobs=${TESSARY_JOBS:-$(nproc)}
# The comment at the top is the usage text.
if [ "${1:-}" = --help ] || [ "${1:-}" = -h ]; then
  sed -n '2,/^[^#]/{/^#/{s/^# \{0,1\}//;p}}' "$0"
  echo "The tools' own options: ${build#"$root"/}/bin/tsrycalc --help and ${build#"$root"/}/bin/tsrysheet --help"
  echo "(built by the first ./run.sh; docs/manual/tools.md describes them)."
  exit 0
fi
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
example=$build/examples/worksheet.tsd
has_display() { [ -n "${DISPLAY:-}" ] || [ -n "${WAYLAND_DISPLAY:-}" ]; }
# Whether every argument is a worksheet file: then the window can open them all.
only_worksheets() {
  [ $# -gt 0 ] || return 1
  for a in "$@"; do case "$a" in *.tsd | *.tst) ;; *) return 1 ;; esac; done
}
headless_example=0
if [ $# -eq 0 ]; then
  if has_display; then
    program=tessary; targets=(tessary example_worksheet)
  else
    echo "run.sh: no display (neither DISPLAY nor WAYLAND_DISPLAY is set): tsrysheet calculates the example worksheet instead and prints it to ${example%.tsd}.pdf" >&2
    program=tsrysheet; targets=(tsrysheet example_worksheet); headless_example=1
  fi
elif has_display && only_worksheets "$@"; then
  program=tessary; targets=(tessary example_worksheet)
else
  program=tsrycalc; targets=(tsrycalc)
  # A typed script (.tsk) is typed into equations by tsrysheet, which tsrycalc runs beside it.
  for a in "$@"; do case "$a" in *.tsk | --typed) targets=(tsrycalc tsrysheet) ;; esac; done
  case "$1" in *.tsd | *.tst) program=tsrysheet; targets=(tsrysheet example_worksheet) ;; esac
fi
# Ninja itself: with nothing to rebuild it answers in a fraction of a second.
build_command=(cmake --build "$build" -j "$jobs" --target "${targets[@]}")
if command -v ninja >/dev/null; then build_command=(ninja -C "$build" -j "$jobs" "${targets[@]}"); fi
# An estimate before the first build: its steps at the CPU seconds a step of the first build
# of the program took when measured (docs/development.md), spread over the jobs.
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
if [ $# -eq 0 ]; then
  set -- "$example"
  if [ $headless_example -eq 1 ]; then set -- "$example" --print --pdf "${example%.tsd}.pdf"; fi
fi
exec "$build/bin/$program" "$@"
