#!/usr/bin/env bash
# Installs from Debian's packages what Kestu needs:
#   install-deps.sh build   building and running the two programs (scripts/start.sh)
#   install-deps.sh test    that, and every tool the tests, benchmarks and package checks use
set -euo pipefail

build=(
  build-essential cmake pkg-config python3
  qt6-base-dev qt6-qpa-plugins libturbojpeg0-dev libjpeg62-turbo-dev libyaml-cpp-dev
  # the click's player, opened at run time
  libsdl2-2.0-0
  # the workshop's file, print and message box buttons in Russian
  qt6-translations-l10n
  # the picture tool draws with these
  fonts-paratype fonts-noto-core fonts-dejavu-core fonts-dejavu-extra fonts-dancingscript
  # start.sh without a display: a virtual one, and its screenshot of the start page
  xvfb python3-xlib
)
test=(
  libgtest-dev libbenchmark-dev
  hunspell hunspell-en-us hunspell-ru hunspell-uz
  xauth xdotool x11-utils openbox wmctrl imagemagick sox python3-numpy python3-pil
  dbus at-spi2-core python3-pyatspi xclip
  file lintian desktop-file-utils appstream
  # the workshop's PDF read back
  poppler-utils
)

case "${1:-test}" in
  build) packages=("${build[@]}") ;;
  test) packages=("${build[@]}" "${test[@]}") ;;
  *) echo "usage: $0 [build|test]" >&2; exit 2 ;;
esac

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  echo "Installing: ${missing[*]}"
  sudo_cmd=()
  [ "$(id -u)" -eq 0 ] || sudo_cmd=(sudo)
  "${sudo_cmd[@]}" apt-get update -q
  DEBIAN_FRONTEND=noninteractive "${sudo_cmd[@]}" apt-get install -y -q --no-install-recommends "${missing[@]}"
fi
