#!/usr/bin/env bash
# Builds everything and runs every test. Exits non-zero on any failure.
set -euo pipefail
cd "$(dirname "$0")"
scripts/install-packages.sh
scripts/check-gc-containers.sh
preset=${TESSARY_PRESET:-dev}
jobs=$(nproc)
cmake --preset "$preset" -DTS_WERROR=ON >/dev/null
cmake --build --preset "$preset" -j "$jobs"
ctest --preset "$preset" -j "$jobs" --output-on-failure
