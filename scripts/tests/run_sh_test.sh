#!/usr/bin/env bash
# ./run.sh's paths through the build of the preset given:
#  - without a display, no arguments: one line says so, tsrysheet prints the example worksheet's
#    results and writes its PDF beside it;
#  - --help prints run.sh's own usage;
#  - a request script goes to tsrycalc whatever the display;
#  - with a display (a virtual X server), worksheet files open in the program window (told to
#    end after its first paint).
#   run_sh_test.sh SOURCE_DIR PRESET
set -uo pipefail
source_dir=$1
preset=$2
build=$source_dir/build/$preset
failures=0
fail() {
  echo "FAILED: $*"
  failures=$((failures + 1))
}
run() { (cd "$source_dir" && TESSARY_PRESET=$preset ./run.sh "$@"); }
export -f run
export source_dir preset

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
# The program's data folder of its own: a recovery copy another run left would be offered first.
export XDG_DATA_HOME=$work/data
pdf=$build/examples/worksheet.pdf
rm -f "$pdf"
env -u DISPLAY -u WAYLAND_DISPLAY bash -c run >"$work/out" 2>"$work/err" </dev/null
status=$?
[ $status -eq 0 ] || fail "headless ./run.sh exited $status: $(tail -5 "$work/err")"
notes=$(grep -c '^run.sh: no display' "$work/err")
[ "$notes" = 1 ] || fail "headless ./run.sh said 'no display' $notes times, not once"
grep -q '^run.sh: no display (neither DISPLAY nor WAYLAND_DISPLAY is set)' "$work/err" ||
  fail "the note does not name the variables"
grep -q '^4: 6 × 10³ J$' "$work/out" || fail "headless ./run.sh printed no result lines: $(head -5 "$work/out")"
[ "$(head -c 4 "$pdf" 2>/dev/null)" = "%PDF" ] || fail "no PDF written to $pdf"

# Its own usage, without building: the forms, the environment, where the tools' options are.
out=$(run --help 2>&1 </dev/null) || fail "./run.sh --help failed"
for want in '^usage: ./run.sh' 'TESSARY_JOBS' 'TESSARY_PRESET' 'tsrycalc --help' 'tsrysheet --help'; do
  grep -q -- "$want" <<<"$out" || fail "./run.sh --help does not say $want: $(head -3 <<<"$out")"
done
grep -q '^usage: tsrycalc' <<<"$out" && fail "./run.sh --help printed tsrycalc's usage"

# A request script is tsrycalc's, display or not.
out=$(DISPLAY=:0 run "$source_dir/examples/intro.req" 2>/dev/null </dev/null) || fail "./run.sh intro.req failed"
grep -q '^3: 3.25$' <<<"$out" || fail "./run.sh intro.req with a display printed: $(head -3 <<<"$out")"

if command -v xvfb-run >/dev/null; then
  out=$(cd "$source_dir" && TESSARY_QUIT_AFTER_FIRST_PAINT=1 TESSARY_PRESET=$preset timeout 120 \
    xvfb-run -a ./run.sh "$build/examples/worksheet.tsd" 2>&1 </dev/null)
  status=$?
  [ $status -eq 0 ] || fail "./run.sh FILE.tsd with a display exited $status: $(tail -5 <<<"$out")"
  grep -q '^4: ' <<<"$out" && fail "./run.sh FILE.tsd with a display ran tsrysheet, not the window"
else
  echo "machine lacks: xvfb-run (scripts/install-packages.sh --tests): the window path is not run"
  [ $failures -eq 0 ] || exit 1
  exit 77
fi
echo "$failures failed"
[ $failures -eq 0 ]
