#!/usr/bin/env bash
# Sets up, builds and starts the program: installs the Debian packages that are
# missing, builds in build/ and starts build/taccard. Needs only bash.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
cmake -S . -B build -DTACCARD_WERROR=ON
cmake --build build -j"$(nproc)"
exec ./build/taccard
