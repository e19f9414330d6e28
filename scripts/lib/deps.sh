# shellcheck shell=bash
# Installs the Debian packages that building, running, testing and packaging Vantrel need.
# Sourced by scripts/run, scripts/test and scripts/package. Only missing packages are installed,
# so a second run needs neither the network nor root.

VANTREL_PACKAGES=(
  build-essential cmake ninja-build pkg-config
  qt6-base-dev libgl1-mesa-dev libpng-dev libgif-dev libjpeg62-turbo-dev
  libgtest-dev libgmock-dev libbenchmark-dev clang-14 libclang-rt-14-dev
  libsdl2-mixer-dev timgm6mb-soundfont libsndfile1-dev  # sound, a MIDI font, test sounds
  xvfb xauth openbox xdotool x11-utils wmctrl imagemagick fonts-liberation
  locales
  gettext qt6-translations-l10n  # the catalogs: xgettext and msgfmt, and Qt's own translations
  dbus-daemon at-spi2-core python3-gi gir1.2-atspi-2.0  # private buses, a screen reader's view
  libglib2.0-bin  # gdbus: who owns the bus name of a running timer
  dpkg-dev debhelper desktop-file-utils appstream libxml2-utils groff-base  # the package
  lintian devscripts  # its checks: lintian and hardening-check
)

# The Windows build (scripts/build-windows): the host's tools, the MinGW-w64 cross compiler,
# GoogleTest's sources to build the tests with it, Wine to run them, and an X drag source's
# library for the end-to-end drop.
VANTREL_WINDOWS_PACKAGES=(
  build-essential cmake ninja-build
  g++-mingw-w64-x86-64-posix googletest wine wine64 gettext
  nsis  # the installer
  python3-xlib
)

# Prints the packages of the list (default: VANTREL_PACKAGES) that are not installed.
vantrel_missing_packages() {
  local pkg status
  local packages=("$@")
  ((${#packages[@]})) || packages=("${VANTREL_PACKAGES[@]}")
  for pkg in "${packages[@]}"; do
    status=$(dpkg-query -W -f='${db:Status-Abbrev}' "$pkg" 2>/dev/null || true)
    [[ $status == ii* ]] || echo "$pkg"
  done
}

# Installs what is missing of the packages given (default: VANTREL_PACKAGES).
vantrel_install_deps() {
  local missing
  mapfile -t missing < <(vantrel_missing_packages "$@")
  if ((${#missing[@]} == 0)); then
    return 0
  fi
  echo "Installing: ${missing[*]}"
  local sudo=()
  if ((EUID != 0)); then
    if ! command -v sudo >/dev/null; then
      echo "error: not root and sudo is missing; install as root: apt-get install ${missing[*]}" >&2
      return 1
    fi
    sudo=(sudo)
  fi
  "${sudo[@]}" apt-get update
  "${sudo[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y --no-install-recommends \
    "${missing[@]}"
}
