#!/usr/bin/env bash
# Installs the Debian packages the game, its data tool and its tests need, when any is missing.
set -euo pipefail
packages=(
  build-essential cmake ninja-build pkg-config
  libsdl2-dev libsdl2-image-dev
  libfreetype-dev libogg-dev libvorbis-dev libdumb1-dev libpng-dev
  libgl-dev libgl1-mesa-dev libgl1-mesa-dri
  libgtest-dev libgmock-dev googletest
  clang libclang-rt-14-dev
  xvfb xauth xdotool imagemagick
  fonts-dejavu-core fonts-dejavu-extra
)
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
[[ ${#missing[@]} -eq 0 ]] && exit 0
echo "Installing: ${missing[*]}"
sudo=""
[[ $(id -u) -ne 0 ]] && sudo="sudo"
export DEBIAN_FRONTEND=noninteractive
$sudo apt-get update -qq
$sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
