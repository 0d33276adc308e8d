#!/usr/bin/env bash
# Installs Tessary under PREFIX (default /usr/local): builds what the install takes in the run
# build (build/run, as ./run.sh builds it; TESSARY_PRESET picks another preset, TESSARY_JOBS caps
# the jobs) and installs it with `cmake --install`, through sudo when PREFIX is not writable. The
# installed tree may be moved as a whole afterwards. build/run/install_manifest.txt lists what was
# installed.
#   scripts/install.sh ~/.local      scripts/install.sh /opt/tessary      scripts/install.sh
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
case "${1:-}" in
  -h | --help) sed -n '2,7p' "$0" | sed 's/^# \{0,1\}//'; exit 0 ;;
esac
prefix=${1:-/usr/local}
case "$prefix" in /*) ;; *) prefix=$(pwd)/$prefix ;; esac
build=$("$root/scripts/build-install-tree.sh") || { echo "install.sh: nothing installed" >&2; exit 1; }
# The nearest folder that exists decides whether we may write.
probe=$prefix
while [ ! -e "$probe" ]; do probe=$(dirname "$probe"); done
install_command=(cmake --install "$build" --prefix "$prefix")
if [ ! -w "$probe" ] && [ "$(id -u)" -ne 0 ]; then
  command -v sudo >/dev/null || { echo "install.sh: $prefix is not writable and there is no sudo" >&2; exit 1; }
  install_command=(sudo "${install_command[@]}")
fi
"${install_command[@]}"
echo "install.sh: installed under $prefix: $prefix/bin/tessary, tsrysheet, tsrycalc"
