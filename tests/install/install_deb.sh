#!/usr/bin/env bash
# The programs as a Debian user gets them: the install tree (desktop entries,
# metainfo, icons) passes the desktop's validators; CPack's .deb declares its
# dependencies, installs with apt, and the installed kesu opens its window
# under Xvfb with a fresh store; then the package is removed again, with any
# dependency that came with it, so the machine is left as it was.
#   install_deb.sh BUILD_DIR
# Exit 77 (skipped) when not root or when a kelvaro package is already installed.
set -euo pipefail

build=${1:?build directory}
if [[ $(id -u) -ne 0 ]]; then
  echo "SKIP: installing a package needs root"
  exit 77
fi
if dpkg-query -W -f='${Status}' kelvaro 2>/dev/null | grep -q "install ok installed"; then
  echo "SKIP: a kelvaro package is installed already; this test would replace it"
  exit 77
fi
for tool in cpack apt-get Xvfb xdpyinfo xdotool desktop-file-validate appstreamcli lintian; do
  command -v "$tool" >/dev/null || {
    echo "FAIL: $tool is not installed"
    exit 1
  }
done

work=$(mktemp -d)
pids=()
installed=0
failures=0
cleanup() {
  for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; done
  wait 2>/dev/null || true
  if ((installed)); then
    DEBIAN_FRONTEND=noninteractive apt-get remove -y -qq kelvaro >/dev/null || dpkg -r kelvaro >/dev/null || true
    # Dependencies that the package brought in go as well.
    dpkg-query -W -f='${db:Status-Abbrev} ${Package}\n' | awk '$1 == "ii" {print $2}' | sort >"$work/after"
    local extra
    extra=$(comm -13 "$work/before" "$work/after" | tr '\n' ' ')
    if [[ -n ${extra// /} ]]; then
      # shellcheck disable=SC2086
      DEBIAN_FRONTEND=noninteractive apt-get remove -y -qq $extra >/dev/null || true
    fi
  fi
  rm -rf "$work"
}
trap cleanup EXIT

check() { # check DESCRIPTION EXPECTED ACTUAL
  if [[ $2 == "$3" ]]; then
    echo "ok: $1"
  else
    echo "FAIL: $1"
    diff <(printf '%s\n' "$2") <(printf '%s\n' "$3") | sed 's/^/    /' || true
    failures=$((failures + 1))
  fi
}

# --- The install tree ---------------------------------------------------------------
DESTDIR="$work/stage" cmake --install "$build" --prefix /usr >/dev/null
check "cmake --install puts the programs, entries, metainfo, icons, manual pages and changelog" \
  "usr/games/kesu
usr/games/kesu130
usr/share/applications/org.kelvaro.kesu.desktop
usr/share/applications/org.kelvaro.kesu130.desktop
usr/share/doc/kelvaro/changelog.gz
usr/share/doc/kelvaro/copyright
usr/share/icons/hicolor/256x256/apps/org.kelvaro.kesu.png
usr/share/icons/hicolor/256x256/apps/org.kelvaro.kesu130.png
usr/share/icons/hicolor/32x32/apps/org.kelvaro.kesu.png
usr/share/icons/hicolor/32x32/apps/org.kelvaro.kesu130.png
usr/share/man/man6/kesu.6.gz
usr/share/man/man6/kesu130.6.gz
usr/share/metainfo/org.kelvaro.kesu.metainfo.xml
usr/share/metainfo/org.kelvaro.kesu130.metainfo.xml" \
  "$(cd "$work/stage" && find . -type f | sed 's|^\./||' | LC_ALL=C sort)"
for entry in "$work"/stage/usr/share/applications/*.desktop; do
  if out=$(desktop-file-validate "$entry" 2>&1) && ! grep -qE '(error|warning):' <<<"$out"; then
    echo "ok: $(basename "$entry") is a valid desktop entry"
  else
    echo "FAIL: $(basename "$entry"):"
    echo "$out"
    failures=$((failures + 1))
  fi
  check "$(basename "$entry") has English and Chinese names and comments, and its categories" \
    "Categories=Game;
Comment=1
Comment[zh_CN]=1
Name=1
Name[zh_CN]=1" \
    "$(grep -E '^(Name|Name\[zh_CN\]|Comment|Comment\[zh_CN\])=' "$entry" | sed 's/=.*/=1/' | LC_ALL=C sort |
      cat <(grep '^Categories=' "$entry") - | LC_ALL=C sort)"
done
check "the two programs have icons of their own" yes \
  "$(cmp -s "$work"/stage/usr/share/icons/hicolor/256x256/apps/org.kelvaro.{kesu,kesu130}.png && echo no || echo yes)"
check "the copyright file is the MIT licence of the Kelvaro authors" "MIT License|Copyright (c) 2026 the Kelvaro authors" \
  "$(grep -E '^(MIT License|Copyright)' "$work/stage/usr/share/doc/kelvaro/copyright" | paste -sd'|')"
check "the metainfo states the MIT licence" "MIT
MIT" "$(sed -n 's:.*<project_license>\(.*\)</project_license>.*:\1:p' "$work"/stage/usr/share/metainfo/*.xml)"
if out=$(appstreamcli validate --no-net "$work"/stage/usr/share/metainfo/*.xml 2>&1); then
  echo "ok: the metainfo files are valid AppStream"
else
  echo "FAIL: appstreamcli validate:"
  echo "$out"
  failures=$((failures + 1))
fi

# --- The .deb -------------------------------------------------------------------------
cpack -G DEB -B "$work/pkg" --config "$build/CPackConfig.cmake" >"$work/cpack.log" 2>&1 ||
  {
    echo "FAIL: cpack"
    cat "$work/cpack.log"
    exit 1
  }
deb=$(ls "$work"/pkg/kelvaro_*.deb)
depends=$(dpkg-deb -f "$deb" Depends)
echo "Depends: $depends"
names=$(tr ',|' '\n\n' <<<"$depends" | sed 's/(.*//; s/ //g')
for dep in libqt6widgets6 libqt6gui6 libqt6core6 libsqlite3-0 libpulse0 fonts-arphic-uming fonts-wqy-microhei; do
  check "the package depends on $dep" yes "$(grep -qx -- "$dep" <<<"$names" && echo yes || echo no)"
done

check "the package suggests an input method with its Qt 6 front end" yes \
  "$(dpkg-deb -f "$deb" Suggests | grep -q 'fcitx5-frontend-qt6' && echo yes || echo no)"
check "the package recommends Qt's translations and the Song face's strikes" "qt6-translations-l10n, xfonts-wqy" \
  "$(dpkg-deb -f "$deb" Recommends)"
# Debian's own judgement of the package: no error and no warning. lintian refuses to run as
# root only where told to; its informational tags do not count.
if command -v lintian >/dev/null; then
  lintian --allow-root --no-tag-display-limit "$deb" >"$work/lintian.log" 2>&1 || true
  check "lintian finds no error and no warning in the package" "" \
    "$(grep -E '^[EW]: ' "$work/lintian.log" || true)"
else
  echo "FAIL: lintian is not installed"
  failures=$((failures + 1))
fi

dpkg-deb -x "$deb" "$work/unpacked"
for program in kesu kesu130; do
  check "the packaged $program is stripped (no symbol table, no debug sections)" "" \
    "$(readelf -S "$work/unpacked/usr/games/$program" | grep -oE '\.(symtab|debug_[a-z]+)' | sort -u | paste -sd' ')"
done
check "the package carries the copyright file" yes \
  "$([[ -s $work/unpacked/usr/share/doc/kelvaro/copyright ]] && echo yes || echo no)"

dpkg-query -W -f='${db:Status-Abbrev} ${Package}\n' | awk '$1 == "ii" {print $2}' | sort >"$work/before"
installed=1
DEBIAN_FRONTEND=noninteractive apt-get install -y -qq "$deb" >"$work/apt.log" 2>&1 ||
  {
    echo "FAIL: apt-get install"
    cat "$work/apt.log"
    exit 1
  }
check "apt installed the package" "install ok installed" "$(dpkg-query -W -f='${Status}' kelvaro)"
check "the package puts kesu on the PATH, in Debian's place for games" "/usr/games/kesu" \
  "$(PATH=/usr/local/bin:/usr/bin:/bin:/usr/local/games:/usr/games command -v kesu)"

# --- The installed kesu on a private X server with a fresh store -----------------------
. "$(dirname "$0")/../../tools/xvfb.sh"
start_private_xvfb "$work" || exit 1
pids+=("$xvfb_pid")
export XDG_DATA_HOME="$work/data"
mkdir -p "$XDG_DATA_HOME"
/usr/games/kesu >"$work/kesu.log" 2>&1 &
pids+=($!)
window=$(timeout 20 xdotool search --sync --onlyvisible --name '^Kelvaro$' | head -n1) || true
check "the installed kesu opens its window" yes "$([[ -n $window ]] && echo yes || echo no)"
[[ -n $window ]] || cat "$work/kesu.log"
# A dock finds the menu entry of a running window by its class.
check "the window's class is the one its desktop entry names" \
  "$(sed -n 's/^StartupWMClass=//p' /usr/share/applications/org.kelvaro.kesu.desktop)" \
  "$(xprop -id "$window" WM_CLASS | sed 's/.*, "\(.*\)"/\1/')"
check "it keeps its store under the fresh XDG_DATA_HOME" yes \
  "$([[ -s $XDG_DATA_HOME/kelvaro/registry.sqlite3 ]] && echo yes || echo no)"

if ((failures)); then
  echo "$failures check(s) failed"
  exit 1
fi
