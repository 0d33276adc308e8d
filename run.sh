#!/usr/bin/env bash
# Builds like test.sh, then runs the program's current main entry point with the arguments given.
# Today that is the built-in function caller (xfncall); with no arguments it lists the built-ins.
set -euo pipefail
root=$(cd "$(dirname "$0")" && pwd)
"$root/scripts/install-packages.sh"
log=$(mktemp)
if ! (cd "$root" && cmake --preset dev && cmake --build --preset dev -j "$(nproc)") >"$log" 2>&1; then
  cat "$log" >&2
  rm -f "$log"
  echo "run.sh: the build failed" >&2
  exit 1
fi
rm -f "$log"
export TESSARY_HOME=${TESSARY_HOME:-$root/build/dev/home}
if [ $# -eq 0 ]; then set -- --list; fi
exec "$root/build/dev/bin/xfncall" "$@"
