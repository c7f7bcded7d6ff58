#!/usr/bin/env bash
# Installs the Debian packages that building, running and testing taccard need,
# and only those that are missing.
set -euo pipefail
packages=(cmake make g++ libgtest-dev freeglut3-dev libglew-dev libx11-dev libgl1-mesa-dri unifont xvfb xdotool xauth)
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  echo "Installing: ${missing[*]}"
  sudo_cmd=()
  [ "$(id -u)" -eq 0 ] || sudo_cmd=(sudo)
  "${sudo_cmd[@]}" apt-get update -qq
  DEBIAN_FRONTEND=noninteractive "${sudo_cmd[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi
