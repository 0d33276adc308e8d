#!/usr/bin/env bash
# Installs the Debian packages that are missing: those of scripts/packages.txt (building and
# running), with --tests also those of scripts/packages-test.txt (tests, CI builds, benchmarks)
# and the decimal-comma locale of the locale tests. Idempotent and quiet. Services the packages
# bring (a web server) are neither started nor enabled.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
lists=("$here/packages.txt")
tests=0
case "${1:-}" in
  --tests) tests=1; lists+=("$here/packages-test.txt") ;;
  "") ;;
  *) echo "usage: $0 [--tests]" >&2; exit 2 ;;
esac
mapfile -t wanted < <(cat "${lists[@]}" | grep -v '^\s*#' | awk 'NF {print $1}')
missing=()
for p in "${wanted[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
# The locale tests need a locale whose decimal separator is a comma.
comma_locale=de_DE.UTF-8
has_comma_locale() { locale -a 2>/dev/null | grep -qix 'de_DE\.utf-\?8'; }
need_locale=0
if [ $tests -eq 1 ] && ! has_comma_locale; then need_locale=1; fi
[ ${#missing[@]} -eq 0 ] && [ $need_locale -eq 0 ] && exit 0
sudo_cmd=()
if [ "$(id -u)" -ne 0 ]; then
  if command -v sudo >/dev/null; then
    sudo_cmd=(sudo)
  elif [ ${#missing[@]} -gt 0 ]; then
    echo "need root or sudo to install: ${missing[*]}" >&2
    exit 1
  else
    # Only the locale is missing: the tests that need it skip, saying so.
    echo "no $comma_locale and no root to generate it: the decimal-comma tests will be skipped" >&2
    exit 0
  fi
fi
# Services of these packages stay off: installed for the tests, which start their own.
services=(lighttpd)
if [ ${#missing[@]} -gt 0 ]; then
  echo "Installing: ${missing[*]}"
  export DEBIAN_FRONTEND=noninteractive
  # No service starts during the installation (invoke-rc.d asks policy-rc.d; 101: not allowed).
  policy=/usr/sbin/policy-rc.d
  own_policy=0
  if [ ! -e "$policy" ]; then
    printf '#!/bin/sh\nexit 101\n' | "${sudo_cmd[@]}" tee "$policy" >/dev/null
    "${sudo_cmd[@]}" chmod 755 "$policy"
    own_policy=1
  fi
  status=0
  { "${sudo_cmd[@]}" apt-get update -qq &&
    "${sudo_cmd[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null; } || status=$?
  if [ $own_policy -eq 1 ]; then "${sudo_cmd[@]}" rm -f "$policy"; fi
  [ $status -eq 0 ] || exit $status
  # ... nor at boot: the packages enable them, only those installed now are disabled.
  for s in "${services[@]}"; do
    case " ${missing[*]} " in *" $s "*) ;; *) continue ;; esac
    if command -v systemctl >/dev/null; then "${sudo_cmd[@]}" systemctl disable "$s" >/dev/null 2>&1 || true; fi
    if command -v update-rc.d >/dev/null; then "${sudo_cmd[@]}" update-rc.d "$s" disable >/dev/null 2>&1 || true; fi
  done
fi
if [ $need_locale -eq 1 ]; then
  echo "Generating locale: $comma_locale"
  "${sudo_cmd[@]}" localedef -i de_DE -c -f UTF-8 "$comma_locale"
fi
