#!/usr/bin/env bash
# The Debian package of the build (cpack, as scripts/make-package.sh makes it): made into a scratch
# folder, it holds the programs, the modules, the data, the registry's defaults and the desktop's
# files under /usr, depends on the libraries' packages and the run-time packages of
# scripts/packages.txt, and refreshes the desktop's databases.
#   package_test.sh BUILD_DIR
set -uo pipefail
build=$(cd "$1" && pwd) || exit 1
work=$(mktemp -d "${TMPDIR:-/tmp}/tessary-package-XXXXXX") || exit 1
trap 'rm -rf "$work"' EXIT
failures=0
fail() { echo "FAILED: $*"; failures=$((failures + 1)); }

# gzip: quicker than the package's own xz, the same contents.
if ! cpack --config "$build/CPackConfig.cmake" -B "$work" -D CPACK_DEBIAN_COMPRESSION_TYPE=gzip >"$work/cpack.log" 2>&1; then
  cat "$work/cpack.log"; echo "FAILED: cpack"; exit 1
fi
deb=$(find "$work" -maxdepth 1 -name 'tessary_*.deb' | head -1)
[ -n "$deb" ] || { cat "$work/cpack.log"; echo "FAILED: no tessary_*.deb made"; exit 1; }
dpkg-deb -c "$deb" | awk '{print $6}' >"$work/contents"
for file in ./usr/bin/tessary ./usr/bin/tsrysheet ./usr/bin/tsrycalc ./usr/lib/tessary/tskernel_host \
            ./usr/lib/tessary/libcollector.so ./usr/lib/tessary/libxfn.so ./usr/lib/tessary/kernel/maple.lib \
            ./usr/share/tessary/defaults/hkcr.reg ./usr/share/tessary/help/index.html \
            ./usr/share/tessary/contents/zudaro.hbk ./usr/share/tessary/examples/worksheet.tsd \
            ./usr/share/applications/tessary.desktop ./usr/share/mime/packages/tessary.xml \
            ./usr/share/icons/hicolor/scalable/apps/tessary.svg ./usr/share/dbus-1/services/org.tessary.Tessary.service; do
  grep -qx -- "$file" "$work/contents" || fail "the package has no $file"
done
if grep -v -e '^\./usr/' -e '^\./$' "$work/contents" | grep -q .; then fail "the package holds files outside /usr: $(grep -v -e '^\./usr/' -e '^\./$' "$work/contents" | head -3)"; fi
control=$(dpkg-deb -f "$deb")
echo "$control" | grep -q '^Package: tessary$' || fail "the package is not named tessary: $control"
depends=$(dpkg-deb -f "$deb" Depends)
for needed in libqt6widgets6 libc6 fonts-liberation2 adwaita-icon-theme; do
  echo "$depends" | grep -q "\b$needed\b" || fail "the package does not depend on $needed: $depends"
done
if echo "$depends" | grep -q -- '-dev\b'; then fail "the package depends on a build package: $depends"; fi
dpkg-deb -f "$deb" Recommends | grep -q 'gnuplot-nox' || fail "the package does not recommend gnuplot-nox"
mkdir -p "$work/control"
dpkg-deb -e "$deb" "$work/control"
for script in postinst postrm; do
  grep -q 'update-desktop-database' "$work/control/$script" 2>/dev/null || fail "the package's $script does not refresh the desktop database"
  grep -q 'update-mime-database' "$work/control/$script" 2>/dev/null || fail "the package's $script does not refresh the MIME database"
done
mkdir -p "$work/root"
dpkg-deb -x "$deb" "$work/root"
grep -qx 'Exec=/usr/bin/tessary --automation' "$work/root/usr/share/dbus-1/services/org.tessary.Tessary.service" ||
  fail "the bus service does not start /usr/bin/tessary"

if [ $failures -gt 0 ]; then
  echo "$failures failures"
  exit 1
fi
echo "ok: $(basename "$deb") ($(wc -l <"$work/contents") entries, $(du -h "$deb" | cut -f1))"
