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
build=$("$root/scripts/build-install-tree.sh") || { echo "make-package.sh: no package made" >&2; exit 1; }
(cd "$build" && cpack --config CPackConfig.cmake) >&2
deb=$(ls -t "$build"/packages/tessary_*.deb | head -1)
echo "$deb"
