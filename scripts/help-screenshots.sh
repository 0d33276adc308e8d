#!/usr/bin/env bash
# Pictures of the program as a user meets it: the window with the example worksheet calculated
# (the README's picture), the toolbars with a button's tooltip and one-line help, Insert >
# Function (Ctrl+E) and the help contents that Help > Help Topics (F1) opens in the resource
# centre. Runs the program on a virtual X server
# (xvfb-run), presses the keys with xdotool, captures each window (ImageMagick's import) and
# stores small palette PNGs in docs/images (or OUTDIR).
#   scripts/help-screenshots.sh [OUTDIR]
# TESSARY_PRESET picks the build (default run, as ./run.sh); TESSARY_JOBS caps its jobs.
# The tools come with the test packages: scripts/install-packages.sh --tests.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)

# The largest window whose title matches PATTERN, waiting up to 30 s; prints its id.
window_titled() {
  local pattern=$1 id=
  for _ in $(seq 1 300); do
    id=$(xwininfo -root -tree 2>/dev/null | awk -v p="$pattern" '
      $0 ~ p && match($0, /[0-9]+x[0-9]+\+/) {
        split(substr($0, RSTART, RLENGTH - 1), size, "x")
        if (size[1] * size[2] > best) { best = size[1] * size[2]; id = $1 }
      }
      END { if (best >= 200 * 150) print id }')
    [ -n "$id" ] && { echo "$id"; return 0; }
    sleep 0.1
  done
  echo "help-screenshots.sh: no window \"$pattern\" showed within 30 s" >&2
  return 1
}

# capture WINDOW FILE [CROP]: the window, cut to CROP (ImageMagick geometry) when given.
capture() {
  import -window "$1" "$work/shot.png"
  convert "$work/shot.png" ${3:+-crop "$3" +repage} -strip -colors 48 "PNG8:$2"
  echo "$2: $(stat -c %s "$2") bytes"
}

# On the virtual display: help-screenshots.sh --capture BUILD OUTDIR
if [ "${1:-}" = "--capture" ]; then
  build=$2 out=$3
  work=$(mktemp -d)
  # A copy of the example worksheet: the program opens it and calculates it.
  cp "$build/examples/worksheet.tsd" "$work/worksheet.tsd"
  "$build/bin/tessary" --nosplash -geometry 1180x720+0+0 "$work/worksheet.tsd" >"$work/program.log" 2>&1 &
  program=$!
  trap 'kill "$program" 2>/dev/null || true; rm -rf "$work"' EXIT
  main=$(window_titled '"[^"]*Tessary[^"]*"')
  sleep 2
  xdotool windowfocus --sync "$main" 2>/dev/null || true
  # The whole window, its worksheet calculated, the pointer out of the way.
  xdotool mousemove --sync 1190 730
  sleep 2
  capture "$main" "$out/tessary-window.png"
  # The pointer rests on the Calculate button: its tooltip shows, the status bar its help.
  read -r bx by < <(xdotool getwindowgeometry "$main" | awk '/Position/ { split($2, p, ","); print p[1], p[2] }')
  xdotool mousemove --sync $((bx + ${TOOLBAR_X:-262})) $((by + ${TOOLBAR_Y:-45}))
  sleep 2
  import -window root "$work/root.png"
  convert "$work/root.png" -crop "1180x120+$bx+$by" +repage -strip -colors 48 "PNG8:$out/toolbar.png"
  echo "$out/toolbar.png: $(stat -c %s "$out/toolbar.png") bytes"
  xdotool mousemove --sync $((bx + 600)) $((by + 400))
  xdotool key --clearmodifiers ctrl+e
  dialog=$(window_titled '"Insert Function')
  sleep 1
  capture "$dialog" "$out/insert-function.png"
  xdotool key --clearmodifiers Escape
  sleep 1
  xdotool windowfocus --sync "$main" 2>/dev/null || true
  xdotool key --clearmodifiers F1
  sleep 2
  centre=$(window_titled '"[^"]*[Rr]esource [Cc]ent[^"]*"')
  sleep 1
  capture "$centre" "$out/help-contents.png"
  exit 0
fi

out=$(realpath -m "${1:-$root/docs/images}")
mkdir -p "$out"
for tool in xvfb-run xwininfo xdotool import convert; do
  command -v "$tool" >/dev/null || { echo "help-screenshots.sh: $tool is missing (scripts/install-packages.sh --tests)" >&2; exit 1; }
done
preset=${TESSARY_PRESET:-run}
build=$root/build/$preset
jobs=${TESSARY_JOBS:-$(nproc)}
if [ ! -f "$build/build.ninja" ]; then (cd "$root" && cmake --preset "$preset") >&2; fi
ninja -C "$build" -j "$jobs" tessary example_worksheet >&2
export TESSARY_HOME=${TESSARY_HOME:-$build/home}
settings=$(mktemp -d)
trap 'rm -rf "$settings"' EXIT
XDG_CONFIG_HOME=$settings QT_QPA_PLATFORM=xcb \
  xvfb-run -a -s "-screen 0 1200x740x24" "$0" --capture "$build" "$out"
