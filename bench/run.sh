#!/usr/bin/env bash
# Runs the benchmarks against a build directory (default: build).
set -euo pipefail
build=${1:-build}
"$build/bench/startup_bench" "$build/taccard-script" 50
for script in bench/*.sh; do
  [ "$script" = bench/run.sh ] && continue
  "$script" "$build"
done
