#!/usr/bin/env bash
# The installed tree works for a user who is not the builder: `cmake --install` of the build into
# a fresh DESTDIR, the tree then moved elsewhere, and the installed programs run with a fresh home
# (as the user "nobody" when this runs as root), no TESSARY_HOME and none of the build's
# environment, traced so that a look into the build or source tree shows. tsrysheet, tsrycalc (a
# request script and a typed script) and the window program to its first paint answer as the
# build's own programs do, the user's registry is seeded from the installed defaults, and nothing
# is written under the prefix.
#   installed_tree_test.sh BUILD_DIR SOURCE_DIR      (TESSARY_HOME: the build's registry)
set -uo pipefail
build=$(cd "$1" && pwd) || exit 1
source_dir=$(cd "$2" && pwd) || exit 1
work=$(mktemp -d "${TMPDIR:-/tmp}/tessary-installed-XXXXXX") || exit 1
trap 'rm -rf "$work"' EXIT
chmod 755 "$work"
failures=0
fail() { echo "FAILED: $*"; failures=$((failures + 1)); }

# Installed under /opt/tessary into a staging folder, then moved: the programs may rely on
# nothing but their own place.
if ! DESTDIR=$work/stage cmake --install "$build" --prefix /opt/tessary >"$work/install.log" 2>&1; then
  cat "$work/install.log"; echo "FAILED: cmake --install"; exit 1
fi
if grep -q "Not built" "$work/install.log"; then fail "the install passed over parts: $(grep -A2 'Not built' "$work/install.log")"; fi
mkdir -p "$work/moved"
mv "$work/stage/opt/tessary" "$work/moved/tessary"
prefix=$work/moved/tessary
for file in bin/tessary bin/tsrysheet bin/tsrycalc lib/tessary/tskernel_host lib/tessary/libcollector.so \
            lib/tessary/kernel/maple.lib share/tessary/defaults/hkcr.reg share/tessary/help/index.html \
            share/tessary/doc/funcdoc/functions_EN.xml share/tessary/units/units_EN.xml share/tessary/odesolvers.txt \
            share/tessary/contents/zudaro.hbk share/tessary/examples/worksheet.tsd share/applications/tessary.desktop \
            share/mime/packages/tessary.xml share/icons/hicolor/scalable/apps/tessary.svg \
            share/dbus-1/services/org.tessary.Tessary.service; do
  [ -e "$prefix/$file" ] || fail "the installed tree has no $file"
done
grep -qx 'Exec=/opt/tessary/bin/tessary --automation' "$prefix/share/dbus-1/services/org.tessary.Tessary.service" ||
  fail "the bus service does not start the installed program: $(cat "$prefix/share/dbus-1/services/org.tessary.Tessary.service")"

# Every binary finds its libraries in the tree or the system, none through the build tree.
while IFS= read -r -d '' file; do
  head -c 4 "$file" | grep -q 'ELF' || continue
  rpath=$(readelf -d "$file" | sed -n 's/.*(R\(UN\)\?PATH).*\[\(.*\)\]/\2/p')
  case ":$rpath:" in *"$build"* | *"$source_dir"*) fail "$file has the RPATH $rpath" ;; esac
  missing=$(ldd "$file" 2>&1 | grep 'not found')
  [ -z "$missing" ] || fail "$file lacks libraries: $missing"
done < <(find "$prefix/bin" "$prefix/lib" -type f -print0)
for hive in "$prefix"/share/tessary/defaults/*.reg; do
  if grep -q -e "$build" -e "$work" -e '/opt/tessary' "$hive"; then fail "$hive names a folder: $(grep -m3 -e "$build" -e "$work" -e '/opt/tessary' "$hive")"; fi
done
grep -q '^@=sz:"libcollector.so"$' "$prefix/share/tessary/defaults/hkcr.reg" || fail "the installed registry does not name the collector by its module name"

# What the build's own programs answer, for comparison.
reference() {
  sh "$source_dir/scripts/with-private-home.sh" env XDG_DATA_HOME="$work/reference-data" QT_QPA_PLATFORM=offscreen "$@"
}
reference "$build/bin/tsrysheet" "$build/examples/worksheet.tsd" --print >"$work/sheet.expected" 2>&1
reference "$build/bin/tsrycalc" "$source_dir/examples/units.req" >"$work/units.expected" 2>&1
reference "$build/bin/tsrycalc" "$source_dir/examples/intro.tsk" >"$work/typed.expected" 2>&1
grep -q ': ' "$work/sheet.expected" || fail "the build's tsrysheet printed no answers: $(cat "$work/sheet.expected")"

# The user: a fresh home, nothing of the build's environment, nobody's rights when we have root's.
user_home=$work/home
mkdir -p "$user_home" "$work/sheets"
cp "$prefix/share/tessary/examples/worksheet.tsd" "$work/sheets/worksheet.tsd"
as_user=()
if [ "$(id -u)" -eq 0 ] && command -v setpriv >/dev/null; then
  as_user=(setpriv --reuid=65534 --regid=65534 --clear-groups)
  chown -R 65534:65534 "$user_home" "$work/sheets"
fi
find "$prefix" -printf '%P %s %m %T@\n' | sort >"$work/prefix.before"
traced=$work/trace
mkdir -p "$traced"
run_user() {
  local name=$1; shift
  env -i PATH=/usr/bin:/bin HOME="$user_home" LANG=C.UTF-8 QT_QPA_PLATFORM=offscreen "${extra_env[@]}" \
    strace -f -qq -s 4096 -e trace=%file -o "$traced/$name" "${as_user[@]}" "$@"
}
extra_env=()
cd "$work/sheets" || exit 1
run_user sheet "$prefix/bin/tsrysheet" "$prefix/share/tessary/examples/worksheet.tsd" --print >"$work/sheet.out" 2>&1 ||
  fail "the installed tsrysheet failed: $(tail -5 "$work/sheet.out")"
diff "$work/sheet.expected" "$work/sheet.out" >"$work/sheet.diff" || fail "the installed tsrysheet answers otherwise: $(head -20 "$work/sheet.diff")"
run_user units "$prefix/bin/tsrycalc" "$prefix/share/tessary/examples/units.req" >"$work/units.out" 2>&1 ||
  fail "the installed tsrycalc failed: $(tail -5 "$work/units.out")"
diff "$work/units.expected" "$work/units.out" >"$work/units.diff" || fail "the installed tsrycalc answers otherwise: $(head -20 "$work/units.diff")"
run_user typed "$prefix/bin/tsrycalc" "$prefix/share/tessary/examples/intro.tsk" >"$work/typed.out" 2>&1 ||
  fail "the installed tsrycalc failed on a typed script: $(tail -5 "$work/typed.out")"
diff "$work/typed.expected" "$work/typed.out" >"$work/typed.diff" || fail "the installed tsrycalc types otherwise: $(head -20 "$work/typed.diff")"
extra_env=(TESSARY_QUIT_AFTER_FIRST_PAINT=1)
run_user window timeout 120 "$prefix/bin/tessary" "$work/sheets/worksheet.tsd" >"$work/window.out" 2>&1 ||
  fail "the installed tessary did not reach its first paint: $(tail -5 "$work/window.out")"

# Nothing written under the prefix; the user's registry in the user's folder, seeded from the
# installed defaults.
find "$prefix" -printf '%P %s %m %T@\n' | sort >"$work/prefix.after"
diff "$work/prefix.before" "$work/prefix.after" >"$work/prefix.diff" || fail "the programs changed the installed tree: $(head -20 "$work/prefix.diff")"
[ -f "$user_home/.config/tessary/hkcr.reg" ] || fail "no registry in the user's folder: $(find "$user_home" | head)"
[ -f "$user_home/.config/tessary/hkcr.reg.defaults" ] || fail "the user's registry does not record the defaults it took in"
# The traced programs never looked into the build or the source tree.
looked=$(grep -h -e "\"$build" -e "\"$source_dir" "$traced"/* | head -5)
[ -z "$looked" ] || fail "the installed programs looked into the build tree: $looked"

if [ $failures -gt 0 ]; then
  echo "$failures failures"
  exit 1
fi
echo "ok: the installed tree ($(find "$prefix" -type f | wc -l) files) runs from $prefix for a new user"
