#!/usr/bin/env bash
# Installs what building, running and testing Kestu need, from Debian's packages.
set -euo pipefail

packages=(
  build-essential cmake pkg-config python3
  qt6-base-dev qt6-qpa-plugins libturbojpeg0-dev libjpeg62-turbo-dev libsdl2-dev libyaml-cpp-dev
  libgtest-dev libbenchmark-dev
  fonts-paratype fonts-noto-core fonts-dejavu-core fonts-dancingscript
  hunspell hunspell-en-us hunspell-ru hunspell-uz
  xvfb xauth xdotool x11-utils openbox wmctrl imagemagick sox
  dbus at-spi2-core python3-pyatspi xclip
  file lintian desktop-file-utils appstream
)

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
