#!/usr/bin/env bash
# What the window costs while the program waits at the main menu, how quickly it
# shows a typed key, and how long it takes from start to the first drawn menu,
# under a private Xvfb.
#   bench/window_idle.sh [BUILD_DIR] [SECONDS] [KEYS]
# Needs taccard, taccard-render and taccard-xprobe from the build, and Xvfb.
#
# Wakeups are counted as the growth of the voluntary and involuntary context
# switches of all the window process's threads (/proc/PID/task/*/status): a
# thread that sleeps and is woken, or is preempted, counts once each time.
set -euo pipefail
build=${1:-build}
seconds=${2:-10}
keys=${3:-20}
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
# Context switches of every thread of a process.
switches() { awk '/^(non)?voluntary_ctxt_switches:/ { s += $2 } END { printf "%d", s }' /proc/"$1"/task/*/status; }
threads() { ls /proc/"$1"/task | wc -l; }

start_ns=$(date +%s%N)
"$build/taccard" &
app_pid=$!
window=$("$build/taccard-xprobe" find taccard 20000)
first_ms=$("$build/taccard-xprobe" wait-match "$window" "$work/menu-end.ppm" 20000 "$start_ns")

sleep 0.5  # let start-up settle before measuring the wait
app_before=$(cpu_ns "$app_pid")
xvfb_before=$(cpu_ns "$xvfb_pid")
switches_before=$(switches "$app_pid")
sleep "$seconds"
app_after=$(cpu_ns "$app_pid")
xvfb_after=$(cpu_ns "$xvfb_pid")
switches_after=$(switches "$app_pid")
thread_count=$(threads "$app_pid")

# At the menu's line input "1" and BackSpace each change the screen.
read -r key_median key_min key_max < <("$build/taccard-xprobe" key-latency "$window" "$keys")

"$build/taccard-xprobe" close "$window"
wait "$app_pid" && status=0 || status=$?
app_pid=

awk -v first="$first_ms" -v app=$((app_after - app_before)) -v xvfb=$((xvfb_after - xvfb_before)) -v s="$seconds" \
    -v wakeups=$((switches_after - switches_before)) -v threads="$thread_count" \
    -v keys="$keys" -v kmed="$key_median" -v kmin="$key_min" -v kmax="$key_max" -v status="$status" 'BEGIN {
  printf "start to first drawn menu:        %8.1f ms\n", first
  printf "taccard wakeups at the menu:      %8d in %d s = %.2f a second, %d threads together (target <= 2)\n", wakeups, s, wakeups / s, threads
  printf "taccard CPU waiting at the menu:  %8.2f ms in %d s = %.4f%% of one core (target < 0.05%%)\n", app / 1e6, s, app / (s * 1e7)
  printf "Xvfb CPU meanwhile:               %8.2f ms = %.4f%% of one core\n", xvfb / 1e6, xvfb / (s * 1e7)
  printf "key to redrawn screen, %d keys:   median %.2f ms, fastest %.2f ms, slowest %.2f ms (target median < 16 ms)\n", keys, kmed, kmin, kmax
  printf "exit code after closing:          %d\n", status
}'
