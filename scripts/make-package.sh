#!/usr/bin/env bash
# Makes the Debian package of Tessary, build/run/packages/tessary_VERSION_ARCH.deb: builds what the
# install takes in the run build (as scripts/install.sh does; TESSARY_PRESET picks another preset,
# TESSARY_JOBS caps the jobs), then packs the tree installed under /usr with CPack, its
# dependencies found by dpkg-shlibdeps. Install it with: sudo apt install ./build/run/packages/tessary_*.deb
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
case "${1:-}" in
  -h | --help) sed -n '2,5p' "$0" | sed 's/^# \{0,1\}//'; exit 0 ;;
  "") ;;
  *) echo "usage: $0" >&2; exit 2 ;;
esac
preset=${TESSARY_PRESET:-run}
build=$root/build/$preset
jobs=${TESSARY_JOBS:-$(nproc)}
case "$jobs" in
  '' | *[!0-9]* | 0) echo "make-package.sh: TESSARY_JOBS takes a number of jobs above 0, not \"$jobs\"" >&2; exit 2 ;;
esac
"$root/scripts/install-packages.sh" >&2
if [ ! -f "$build/build.ninja" ]; then
  (cd "$root" && cmake --preset "$preset") >&2 || { echo "make-package.sh: configuring failed" >&2; exit 1; }
fi
cmake --build "$build" -j "$jobs" --target install_tree >&2 || { echo "make-package.sh: the build failed (the messages above say where)" >&2; exit 1; }
(cd "$build" && cpack --config CPackConfig.cmake) >&2
deb=$(ls -t "$build"/packages/tessary_*.deb | head -1)
echo "$deb"
