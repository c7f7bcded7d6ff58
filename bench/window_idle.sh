#!/usr/bin/env bash
# How much the window costs while the program waits at the main menu, and how
# long it takes from start to the first drawn menu, under a private Xvfb.
#   bench/window_idle.sh [BUILD_DIR] [SECONDS]
# Needs taccard, taccard-render and taccard-xprobe from the build, and Xvfb.
set -euo pipefail
build=${1:-build}
seconds=${2:-10}
for tool in taccard taccard-render taccard-xprobe; do
  [ -x "$build/$tool" ] || { echo "window_idle: $build/$tool is missing; build first" >&2; exit 2; }
done
command -v Xvfb >/dev/null || { echo "window_idle: Xvfb is not installed" >&2; exit 2; }

work=$(mktemp -d)
xvfb_pid=
app_pid=
cleanup() {
  [ -n "$app_pid" ] && kill "$app_pid" 2>/dev/null || true
  [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT

# Xvfb picks a free display and writes its number to fd 3.
Xvfb -displayfd 3 -screen 0 1600x1200x24 -nolisten tcp 3>"$work/display" 2>/dev/null &
xvfb_pid=$!
for _ in $(seq 200); do [ -s "$work/display" ] && break; sleep 0.05; done
[ -s "$work/display" ] || { echo "window_idle: Xvfb did not start" >&2; exit 1; }
export DISPLAY=":$(head -n1 "$work/display")"

# The menu as the window must show it, from the scripted run.
printf '' | "$build/taccard-render" - "$work/menu" >/dev/null

# CPU time of every thread of a process, in nanoseconds.
cpu_ns() { awk '{ s += $1 } END { printf "%d", s }' /proc/"$1"/task/*/schedstat; }

start_ns=$(date +%s%N)
"$build/taccard" &
app_pid=$!
window=$("$build/taccard-xprobe" find taccard 20000)
first_ms=$("$build/taccard-xprobe" wait-match "$window" "$work/menu-end.ppm" 20000 "$start_ns")

sleep 0.5  # let start-up settle before measuring the wait
app_before=$(cpu_ns "$app_pid")
xvfb_before=$(cpu_ns "$xvfb_pid")
sleep "$seconds"
app_after=$(cpu_ns "$app_pid")
xvfb_after=$(cpu_ns "$xvfb_pid")

"$build/taccard-xprobe" close "$window"
wait "$app_pid" && status=0 || status=$?
app_pid=

awk -v first="$first_ms" -v app=$((app_after - app_before)) -v xvfb=$((xvfb_after - xvfb_before)) -v s="$seconds" -v status="$status" 'BEGIN {
  printf "start to first drawn menu:      %8.1f ms\n", first
  printf "taccard CPU waiting at the menu: %7.1f ms in %d s = %.3f%% of one core (target < 1%%)\n", app / 1e6, s, app / (s * 1e7)
  printf "Xvfb CPU meanwhile:              %7.1f ms = %.3f%% of one core\n", xvfb / 1e6, xvfb / (s * 1e7)
  printf "exit code after closing:         %d\n", status
}'
