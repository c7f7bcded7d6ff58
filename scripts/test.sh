#!/usr/bin/env bash
# Sets up, builds and runs every test: installs the Debian packages that are
# missing, then a normal build (build-test/) and one with AddressSanitizer and
# UndefinedBehaviorSanitizer (build-asan/), warnings as errors, ctest on both.
# Needs only bash.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
jobs=$(nproc)

build_and_test() {  # BUILD_DIR [CMAKE_OPTION...]
  local dir=$1
  shift
  cmake -S . -B "$dir" -DTACCARD_WERROR=ON "$@"
  cmake --build "$dir" -j"$jobs"
  ctest --test-dir "$dir" --output-on-failure -j"$jobs"
}

build_and_test build-test
(
  export ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1
  build_and_test build-asan -DTACCARD_SANITIZE=ON
)
