#!/usr/bin/env bash
# Installs the Debian packages that building and testing need. Does nothing
# when they are all present.
set -euo pipefail

packages=(
  cmake ninja-build g++ pkg-config
  libsdl2-dev libsdl2-mixer-dev libfreetype-dev libpng-dev zlib1g-dev
  libogg-dev                 # Ogg pages counted before a sound is decoded
  libvorbis-dev              # Ogg Vorbis sounds decoded (with vorbisfile)
  libgtest-dev libgmock-dev
  xfonts-base                # the pixel fonts of menus, pages and tools
  fonts-dejavu-core          # a TrueType font for the font-loading tests
  clang libclang-rt-14-dev   # libFuzzer for the file-loader fuzz runs
  sox                        # test sounds; the sample game's Ogg Vorbis sound
  zenity                     # the system file requester of the tools
  xvfb xdotool libx11-dev imagemagick   # real-window tests and their screenshots
)

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0

echo "Installing: ${missing[*]}"
if [ "$(id -u)" -eq 0 ]; then sudo=(); else sudo=(sudo); fi
export DEBIAN_FRONTEND=noninteractive
"${sudo[@]}" apt-get update -q
"${sudo[@]}" apt-get install -y -q --no-install-recommends "${missing[@]}"
