#!/usr/bin/env bash
# Runs the commands of the marked blocks of the README and the manual pages given (between
# "<!-- readme commands: begin -->" and "<!-- readme commands: end -->", the indented lines,
# without their trailing "# ..." comments) in the source folder, exactly as a user types them:
# without a display (./run.sh then takes its headless path, never waiting on a window) and with
# no preset or home of the test's own, so each goes through the build it makes itself (./run.sh's
# is build/run). Each must exit 0 and print something, and none may say "No such file or directory"
# (a program or file the command names is missing; a program's own answer about a file it was
# asked for on purpose may say "no such file").
#   readme_commands.sh SOURCE_DIR [FILE.md ...]     (default: the README)
set -uo pipefail
source_dir=$1
shift
[ $# -gt 0 ] || set -- "$source_dir/README.md"
mapfile -t commands < <(awk '
  /<!-- readme commands: begin -->/ { inside = 1; next }
  /<!-- readme commands: end -->/ { inside = 0; next }
  inside && /^    [^ ]/ { sub(/^    /, ""); sub(/[ ]+# .*$/, ""); print }
' "$@")
if [ ${#commands[@]} -eq 0 ]; then
  echo "no marked commands in $*"
  exit 1
fi
failures=0
for command in "${commands[@]}"; do
  output=$(cd "$source_dir" && env -u DISPLAY -u WAYLAND_DISPLAY -u TESSARY_PRESET -u TESSARY_HOME \
    bash -c "$command" 2>&1 </dev/null)
  status=$?
  if [ $status -ne 0 ] || [ -z "$output" ] || grep -qi "no such file or directory" <<<"$output"; then
    echo "FAILED (status $status): $command"
    echo "$output" | head -20
    failures=$((failures + 1))
  else
    echo "ok: $command"
  fi
done
echo "${#commands[@]} commands, $failures failed"
[ $failures -eq 0 ]
