#!/usr/bin/env bash
# Runs the commands of the README's marked blocks (between "<!-- readme commands: begin -->" and
# "<!-- readme commands: end -->", the indented lines, without their trailing "# ..." comments)
# in the source folder, through the build of the preset given, without a display (./run.sh then
# takes its headless path, never waiting on a window): each must exit 0 and print something, and
# none may say "no such file".
#   readme_commands.sh SOURCE_DIR PRESET
set -uo pipefail
source_dir=$1
preset=$2
readme=$source_dir/README.md
mapfile -t commands < <(awk '
  /<!-- readme commands: begin -->/ { inside = 1; next }
  /<!-- readme commands: end -->/ { inside = 0; next }
  inside && /^    [^ ]/ { sub(/^    /, ""); sub(/[ ]+# .*$/, ""); print }
' "$readme")
if [ ${#commands[@]} -eq 0 ]; then
  echo "no marked commands in $readme"
  exit 1
fi
failures=0
for command in "${commands[@]}"; do
  # The README names ./run.sh's own build folder; the test uses the build it belongs to.
  command=${command//build\/run\//build\/$preset\/}
  output=$(cd "$source_dir" && env -u DISPLAY -u WAYLAND_DISPLAY TESSARY_PRESET=$preset bash -c "$command" 2>&1 </dev/null)
  status=$?
  if [ $status -ne 0 ] || [ -z "$output" ] || grep -qi "no such file" <<<"$output"; then
    echo "FAILED (status $status): $command"
    echo "$output" | head -20
    failures=$((failures + 1))
  else
    echo "ok: $command"
  fi
done
echo "${#commands[@]} commands, $failures failed"
[ $failures -eq 0 ]
