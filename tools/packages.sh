# Debian packages the game needs, and a way to install the missing ones.
# Sourced by ./play and ./check.

KELVARO_BUILD_PACKAGES="cmake ninja-build g++ pkg-config qt6-base-dev libsqlite3-dev libpulse-dev libfontconfig-dev"
KELVARO_RUN_PACKAGES="fonts-arphic-uming xfonts-wqy fonts-wqy-microhei fonts-dejavu-core libpulse0 qt6-translations-l10n"
KELVARO_TEST_PACKAGES="lintian locales libgtest-dev libgmock-dev xvfb xauth xdotool x11-utils sqlite3 imagemagick faketime clang libclang-rt-14-dev desktop-file-utils appstream python3-xlib openbox pulseaudio pulseaudio-utils"
# A Chinese player's desktop: a real input method (fcitx5, its Pinyin engine and Qt 6 front
# end on a D-Bus session of the test's own); a Wayland session (Qt's Wayland plugin and
# Weston's headless compositor), where the programs keep to X11 when there is one.
KELVARO_DESKTOP_PACKAGES="fcitx5 fcitx5-chinese-addons fcitx5-frontend-qt6 dbus-daemon dbus-bin qt6-wayland weston"
# The benchmark's peer and its screenshots (xwd); installed here, not by the test that runs
# it, so that no test measures the package manager.
KELVARO_BENCH_PACKAGES="tuxtype x11-apps python3"
# The Windows build: the MinGW-w64 cross compiler, Wine to run its tests, NSIS for the
# installer, GoogleTest's sources to build it with the cross compiler (ImageMagick,
# above, makes the programs' icons). Wine's X11 driver and its own fonts are only
# recommended by libwine, which ensure_packages does not follow: named here.
KELVARO_WINDOWS_PACKAGES="g++-mingw-w64-x86-64-posix wine wine64 nsis googletest fonts-wine
  libxrender1 libxrandr2 libxi6 libxcursor1 libxinerama1 libxcomposite1 libxfixes3 libxxf86vm1"
# The web pages (./play web and ./check): Emscripten builds them, Python serves them.
KELVARO_WEB_PACKAGES="cmake ninja-build emscripten python3"
# Their tests: Debian's Chromium, driven by puppeteer-core under Node.js (ensure_web_driver).
# Debian's npm only where no npm is there: a Node.js installed from elsewhere brings its own,
# and Debian's cannot be installed beside it.
KELVARO_WEB_TEST_PACKAGES="chromium nodejs$(command -v npm >/dev/null 2>&1 || echo ' npm')"
# 24.x: the last series that runs on Debian 12's Node.js 18 (25 and later need Node.js 22).
KELVARO_PUPPETEER="puppeteer-core@24.43.1"

# The house style's formatters (tools/format), at Debian 12's versions: the format is theirs;
# git lists the files they look at.
KELVARO_FORMAT_PACKAGES="git clang-format-14 cmake-format shfmt"

missing_packages() { # prints the named packages that are not installed
  local p
  for p in "$@"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || echo "$p"
  done
}

# Installs whichever of the named packages are missing; quick when none are.
ensure_packages() {
  local missing
  mapfile -t missing < <(missing_packages "$@")
  [ ${#missing[@]} -eq 0 ] && return 0
  echo "Installing: ${missing[*]}"
  local sudo=""
  [ "$(id -u)" -ne 0 ] && sudo="sudo"
  $sudo apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
}

# Makes the named locales (e.g. zh_CN.UTF-8) where they are missing: the tests play as a
# player whose desktop speaks Chinese would. Needs the locales package.
ensure_locales() {
  local l sudo=""
  [ "$(id -u)" -ne 0 ] && sudo="sudo"
  for l in "$@"; do
    locale -a 2>/dev/null | grep -qix "$(echo "${l/UTF-8/utf8}")" && continue
    echo "Making the locale $l"
    $sudo localedef -i "${l%%.*}" -f UTF-8 "$l"
  done
}

# Installs puppeteer-core under build/node (never a browser of its own: the tests start
# Debian's chromium); quick when it is there.
ensure_web_driver() {
  local installed
  installed=$(sed -n 's/^ *"version": *"\([^"]*\)".*/\1/p' build/node/node_modules/puppeteer-core/package.json 2>/dev/null |
    head -n1 || true)
  [ "puppeteer-core@$installed" = "$KELVARO_PUPPETEER" ] && return 0
  echo "Installing $KELVARO_PUPPETEER under build/node"
  mkdir -p build/node
  PUPPETEER_SKIP_DOWNLOAD=1 npm install --prefix build/node --no-audit --no-fund --loglevel=error "$KELVARO_PUPPETEER"
}

# Builds both web pages (build/web/bin/kesu.html, kesu130.html). Emscripten's tools find
# their JavaScript modules only there.
build_web_pages() {
  export NODE_PATH=/usr/share/nodejs
  [ -f build/web/CMakeCache.txt ] || cmake --preset web >/dev/null
  cmake --build --preset web -j2 | { grep -v '^\[' || true; }
}
