# Debian packages the game needs, and a way to install the missing ones.
# Sourced by ./play and ./check.

KELVARO_BUILD_PACKAGES="cmake ninja-build g++ pkg-config qt6-base-dev libsqlite3-dev libpulse-dev libfontconfig-dev"
KELVARO_RUN_PACKAGES="fonts-arphic-uming fonts-wqy-microhei fonts-dejavu-core libpulse0"
KELVARO_TEST_PACKAGES="libgtest-dev libgmock-dev xvfb xauth xdotool x11-utils sqlite3 imagemagick faketime clang-14 libclang-rt-14-dev desktop-file-utils appstream python3-xlib openbox pulseaudio pulseaudio-utils"
# The benchmark's peer and its screenshots (xwd); installed here, not by the test that runs
# it, so that no test measures the package manager.
KELVARO_BENCH_PACKAGES="tuxtype x11-apps python3"
# The Windows build: the MinGW-w64 cross compiler, Wine to run its tests, NSIS for the
# installer, GoogleTest's sources to build it with the cross compiler (ImageMagick,
# above, makes the programs' icons). Wine's X11 driver and its own fonts are only
# recommended by libwine, which ensure_packages does not follow: named here.
KELVARO_WINDOWS_PACKAGES="g++-mingw-w64-x86-64-posix wine wine64 nsis googletest fonts-wine
  libxrender1 libxrandr2 libxi6 libxcursor1 libxinerama1 libxcomposite1 libxfixes3 libxxf86vm1"

missing_packages() {  # prints the named packages that are not installed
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
