# Debian packages the game needs, and a way to install the missing ones.
# Sourced by ./play and ./check.

KELVARO_BUILD_PACKAGES="cmake ninja-build g++ pkg-config qt6-base-dev libsqlite3-dev libpulse-dev"
KELVARO_RUN_PACKAGES="fonts-arphic-uming fonts-wqy-microhei fonts-dejavu-core libpulse0"
KELVARO_TEST_PACKAGES="libgtest-dev libgmock-dev xvfb xauth xdotool x11-utils sqlite3 imagemagick faketime clang-14 libclang-rt-14-dev desktop-file-utils appstream python3-xlib openbox pulseaudio pulseaudio-utils"

# Installs whichever of the named packages are missing; quick when none are.
ensure_packages() {
  local missing=()
  local p
  for p in "$@"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
  done
  [ ${#missing[@]} -eq 0 ] && return 0
  echo "Installing: ${missing[*]}"
  local sudo=""
  [ "$(id -u)" -ne 0 ] && sudo="sudo"
  $sudo apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
}
