#!/usr/bin/env bash
# Builds tsrycalc and what it loads (the engine's modules and the function packs, not the tests
# and benchmarks), then calculates a request script with it: with no arguments the introduction
# examples/intro.req, otherwise the script (and options) given, e.g.
#   ./run.sh examples/units.req      ./run.sh --trace my.req      ./run.sh - < my.req
# A worksheet file (FILE.tsd, with tsrysheet's options after it) is opened, calculated and
# printed by tsrysheet instead:
#   ./run.sh my.tsd                  ./run.sh my.tsd --pdf my.pdf
# TESSARY_PRESET picks the CMake preset (default dev); the build's progress goes to standard error.
set -euo pipefail
root=$(cd "$(dirname "$0")" && pwd)
preset=${TESSARY_PRESET:-dev}
build=$root/build/$preset
# The package check is slow: only on the first run and when the package list changed.
stamp=$build/.packages-checked
if [ ! -e "$stamp" ] || [ "$root/scripts/packages.txt" -nt "$stamp" ]; then
  "$root/scripts/install-packages.sh"
  mkdir -p "$build" && touch "$stamp"
fi
# Ninja configures again by itself when a CMake file changed.
if [ ! -f "$build/build.ninja" ]; then
  (cd "$root" && cmake --preset "$preset") >&2 || { echo "run.sh: configuring failed" >&2; exit 1; }
fi
program=tsrycalc
case "${1:-}" in *.tsd) program=tsrysheet ;; esac
# Ninja itself: with nothing to rebuild it answers in a fraction of a second.
if command -v ninja >/dev/null; then
  build_command=(ninja -C "$build" "$program")
else
  build_command=(cmake --build --preset "$preset" -j "$(nproc)" --target "$program")
fi
if ! (cd "$root" && "${build_command[@]}") >&2; then
  echo "run.sh: the build failed (the messages above say where)" >&2
  exit 1
fi
export TESSARY_HOME=${TESSARY_HOME:-$build/home}
if [ $# -eq 0 ]; then set -- "$root/examples/intro.req"; fi
exec "$build/bin/$program" "$@"
