#!/usr/bin/env bash
# Makes the private Wine prefix the Windows build's tests share, once:
#   tests/wine/prefix.sh <prefix folder>
# Quick when the prefix is ready; safe to call from tests running side by side.
# Afterwards, for wine in that prefix:  . tests/wine/prefix.sh --env <prefix folder>
#
# Besides wineboot, the prefix gets:
#  - font replacements for 宋体, SimSun, NSimSun and 新宋体 → "AR PL UMing CN"
#    (fonts-arphic-uming), without which Wine's own message box, input box and
#    title bar draw Chinese as boxes. The programs choose their faces themselves
#    and must not depend on this.
#  - HKCU\Software\Wine\X11 Driver\Managed = "N": with no window manager on
#    Xvfb, Wine then draws the frame and caption itself, as Windows would.

env_only=0
if [ "${1:-}" = "--env" ]; then
  env_only=1
  shift
fi
prefix=${1:?usage: prefix.sh [--env] <prefix folder>}
case "$prefix" in /*) ;; *) prefix="$PWD/$prefix" ;; esac

export WINEPREFIX="$prefix"
export WINEDEBUG=-all
export WINEARCH=win64
# No Mono or Gecko installers: nothing here needs .NET or the HTML engine.
export WINEDLLOVERRIDES="mscoree,mshtml="
[ "$env_only" = 1 ] && return 0 2>/dev/null
set -euo pipefail

stamp="$prefix/.kelvaro-ready"
# The settings as regedit leaves them in user.reg. Checked on every call, not only
# once: a run of ./check once ended with a prefix that had neither (the font
# cache's own "AR PL UMing CN" entries had hidden it), and every window then
# came without its frame and its focus.
settings_in_place() {
  grep -q '^"Managed"="N"' "$prefix/user.reg" 2>/dev/null &&
    grep -q '^"SimSun"="AR PL UMing CN"' "$prefix/user.reg" 2>/dev/null
}
[ -e "$stamp" ] && settings_in_place && exit 0

mkdir -p "$(dirname "$prefix")"
exec 9>"$prefix.lock"
flock 9
[ -e "$stamp" ] && settings_in_place && exit 0 # made by another test while this one waited

if [ ! -e "$prefix/system.reg" ]; then
  wineboot -i >/dev/null 2>&1 || true
  wineserver -w # the registry files are written when the server ends
fi
if [ ! -e "$prefix/system.reg" ]; then
  echo "prefix.sh: wineboot did not make a prefix in $prefix" >&2
  exit 1
fi

settings=$(mktemp)
trap 'rm -f "$settings"' EXIT
# regedit reads a version 5 file in UTF-16 with its byte-order mark.
{
  printf '\xff\xfe'
  iconv -f UTF-8 -t UTF-16LE <<'REG'
Windows Registry Editor Version 5.00

[HKEY_CURRENT_USER\Software\Wine\Fonts\Replacements]
"宋体"="AR PL UMing CN"
"SimSun"="AR PL UMing CN"
"NSimSun"="AR PL UMing CN"
"新宋体"="AR PL UMing CN"

[HKEY_CURRENT_USER\Software\Wine\X11 Driver]
"Managed"="N"

REG
} >"$settings"
for attempt in 1 2 3; do
  wine regedit /S "$(winepath -w "$settings")" >/dev/null 2>&1 || true
  wineserver -w
  settings_in_place && break
  echo "prefix.sh: the settings did not reach $prefix/user.reg (attempt $attempt)" >&2
done
settings_in_place || exit 1
touch "$stamp"
