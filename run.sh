#!/usr/bin/env bash
# Builds like test.sh, then calculates a request script with tsrycalc: with no arguments the
# introduction examples/intro.req, otherwise the script (and options) given, e.g.
#   ./run.sh examples/units.req      ./run.sh --trace my.req      ./run.sh - < my.req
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
if [ $# -eq 0 ]; then set -- "$root/examples/intro.req"; fi
exec "$root/build/dev/bin/tsrycalc" "$@"
