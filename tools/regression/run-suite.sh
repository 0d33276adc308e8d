#!/bin/sh
# One regression suite on a build's programs:  run-suite.sh SUITES_FOLDER BIN SUITE
# Without the suites' folder the test cannot run here: it says so and ends with status 77, which
# the test's SKIP_RETURN_CODE reports as skipped.
suites=$1 bin=$2 suite=$3
if [ ! -f "$suites/run.sh" ]; then
  echo "skipped: no regression suites at $suites (set TS_REGRESSION_DIR to their folder)"
  exit 77
fi
exec bash "$suites/run.sh" "$bin" "$suite"
