#!/usr/bin/env bash
# Builds everything and runs every test program whole (label whole_program, and the checks that
# are not test programs); the one-process-per-test runs (label case) and the long random sessions
# (label monkey) are for local selection.
# Exits non-zero on any failure. This is the command CI runs. TESSARY_PRESET picks the CMake
# preset (default ci: clang with UndefinedBehaviorSanitizer, a unity build; docs/development.md
# names the others); TESSARY_JOBS caps the jobs (default: the cores).
set -euo pipefail
cd "$(dirname "$0")"
scripts/install-packages.sh --tests
scripts/check-gc-containers.sh
scripts/check-layers.py
preset=${TESSARY_PRESET:-ci}
jobs=${TESSARY_JOBS:-$(nproc)}
cmake --preset "$preset" -DTS_WERROR=ON
cmake --build --preset "$preset" -j "$jobs"
ctest --preset "$preset" -j "$jobs" --output-on-failure --label-exclude '^(case|monkey)$'
