#!/usr/bin/env bash
# Makes the README's picture of the program window: builds `tessary` and the example worksheet,
# runs the program with the example worksheet on a virtual X server (xvfb-run), waits until its
# main window shows and the answers are in, captures that window (ImageMagick's import) and
# stores it as a palette PNG (docs/images/tessary-window.png unless OUT is given).
#   scripts/screenshot.sh [OUT.png]
# TESSARY_PRESET picks the build (default run, as ./run.sh); TESSARY_JOBS caps its jobs.
# The tools come with the test packages: scripts/install-packages.sh --tests.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)

# The capture itself, on the virtual display: screenshot.sh --capture BUILD OUT
if [ "${1:-}" = "--capture" ]; then
  build=$2 out=$3
  work=$(mktemp -d)
  "$build/bin/tessary" --nosplash -geometry 1180x720+0+0 "$build/examples/worksheet.tsd" \
    >"$work/program.log" 2>&1 &
  program=$!
  trap 'kill "$program" 2>/dev/null || true; rm -rf "$work"' EXIT
  # The largest top-level window of the program (no window manager runs: no frames).
  window=
  for _ in $(seq 1 300); do
    kill -0 "$program" 2>/dev/null || { echo "screenshot.sh: tessary ended early:" >&2; cat "$work/program.log" >&2; exit 1; }
    window=$(xwininfo -root -children 2>/dev/null | awk '
      /"[^"]*[Tt]essary[^"]*"/ && match($0, /[0-9]+x[0-9]+\+/) {
        split(substr($0, RSTART, RLENGTH - 1), size, "x")
        if (size[1] * size[2] > best) { best = size[1] * size[2]; id = $1 }
      }
      END { if (best >= 400 * 300) print id }')
    [ -n "$window" ] && break
    sleep 0.1
  done
  [ -n "$window" ] || { echo "screenshot.sh: no program window showed within 30 s" >&2; exit 1; }
  # The example calculates in well under a second; its answers arrive through the view's queue.
  sleep 3
  import -window "$window" "$work/window.png"
  mkdir -p "$(dirname "$out")"
  convert "$work/window.png" -strip -colors 48 "PNG8:$out"
  exit 0
fi

out=$(realpath -m "${1:-$root/docs/images/tessary-window.png}")
for tool in xvfb-run xwininfo import convert; do
  command -v "$tool" >/dev/null || { echo "screenshot.sh: $tool is missing (scripts/install-packages.sh --tests)" >&2; exit 1; }
done
preset=${TESSARY_PRESET:-run}
build=$root/build/$preset
jobs=${TESSARY_JOBS:-$(nproc)}
if [ ! -f "$build/build.ninja" ]; then (cd "$root" && cmake --preset "$preset") >&2; fi
ninja -C "$build" -j "$jobs" tessary example_worksheet >&2
export TESSARY_HOME=${TESSARY_HOME:-$build/home}
# The program keeps its settings (window places, recent files) in a home of its own here.
settings=$(mktemp -d)
trap 'rm -rf "$settings"' EXIT
XDG_CONFIG_HOME=$settings QT_QPA_PLATFORM=xcb \
  xvfb-run -a -s "-screen 0 1200x740x24" "$0" --capture "$build" "$out"
echo "$out: $(stat -c %s "$out") bytes"
