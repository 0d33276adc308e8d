#!/usr/bin/env bash
# Builds what `cmake --install` takes (the target install_tree) in the build of TESSARY_PRESET
# (default run: build/run, as ./run.sh builds it), installing the packages the build needs first;
# TESSARY_JOBS caps the jobs. Prints the build folder. Used by scripts/install.sh and
# scripts/make-package.sh.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
preset=${TESSARY_PRESET:-run}
build=$root/build/$preset
jobs=${TESSARY_JOBS:-$(nproc)}
case "$jobs" in
  '' | *[!0-9]* | 0) echo "TESSARY_JOBS takes a number of jobs above 0, not \"$jobs\"" >&2; exit 2 ;;
esac
"$root/scripts/install-packages.sh" >&2
if [ ! -f "$build/build.ninja" ]; then
  (cd "$root" && cmake --preset "$preset") >&2 || { echo "configuring failed" >&2; exit 1; }
fi
cmake --build "$build" -j "$jobs" --target install_tree >&2 || { echo "the build failed (the messages above say where)" >&2; exit 1; }
echo "$build"
