#!/usr/bin/env bash
# Installs the Debian packages that building, running and testing taccard need,
# and only those that are missing; through sudo when not run as root.
set -euo pipefail
packages=(cmake make g++ libgtest-dev freeglut3-dev libglew-dev libx11-dev libxcomposite-dev libxdamage-dev libxi-dev libgl1-mesa-dri unifont xvfb xdotool xauth x11-utils x11-xkb-utils strace)
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
[ ${#missing[@]} -gt 0 ] || exit 0
echo "Installing: ${missing[*]}"
as_root=()
if [ "$(id -u)" -ne 0 ]; then
  command -v sudo >/dev/null || { echo "install-deps: not root and sudo is missing; run this as root" >&2; exit 1; }
  as_root=(sudo)
fi
"${as_root[@]}" apt-get update -qq
"${as_root[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends "${missing[@]}"
