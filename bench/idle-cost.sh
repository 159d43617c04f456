#!/usr/bin/env bash
# What the system monitor costs while it samples in the background: the engine with three
# menu-bar metrics (CPU, memory, disk activity) at a 2 s interval, run through
# "quorvelle --monitor-dump --background" for ten minutes, beside conky sampling the same
# readings every 2 s in the same run. Prints CPU time (as a share of one core) and wake-ups per
# minute of each (from /proc/<pid>/stat and the threads' /proc/<pid>/task/*/schedstat), and
# checks that the monitor started no process. Goal: at most 0.1 % of one core.
#
#   bench/idle-cost.sh [build folder] [seconds]
#
# conky comes from Debian's conky-std; it is used for this measurement only.
set -euo pipefail

root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
build=${1:-$root/build}
seconds=${2:-600}
quorvelle=$build/bin/quorvelle
[ -x "$quorvelle" ] || { echo "no $quorvelle: build first" >&2; exit 1; }
command -v conky >/dev/null || { echo "conky is missing: apt-get install conky-std" >&2; exit 1; }

work=$(mktemp -d)
pids=()
cleanup() {
    for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; done
    wait 2>/dev/null || true
    rm -rf "$work"
}
trap cleanup EXIT

# A private settings domain with the three metrics switched on.
export HOME=$work/home XDG_CONFIG_HOME=$work/config XDG_DATA_HOME=$work/data XDG_CACHE_HOME=$work/cache
export XDG_RUNTIME_DIR=$work/runtime
mkdir -p "$HOME" "$XDG_CONFIG_HOME" "$XDG_DATA_HOME" "$XDG_CACHE_HOME" "$XDG_RUNTIME_DIR"
chmod 700 "$XDG_RUNTIME_DIR"
for domain in com.quorvelle.utils com.quorvelle.utils.dev; do
    python3 - "$XDG_CONFIG_HOME/$domain.plist" <<'EOF'
import plistlib, sys
with open(sys.argv[1], "wb") as f:
    plistlib.dump({"menuBarCPU": True, "menuBarMemory": True, "menuBarDiskActivity": True,
                   "monitorIntervalSeconds": 2}, f)
EOF
done

cat >"$work/conky.conf" <<'EOF'
conky.config = { out_to_console = true, out_to_x = false, out_to_stderr = false, background = false,
                 update_interval = 2, total_run_times = 0, cpu_avg_samples = 1 }
conky.text = [[${cpu} ${memperc} ${diskio}]]
EOF

"$quorvelle" --monitor-dump --background --interval 2 --count $((seconds / 2 + 100)) >/dev/null &
pids+=($!)
monitor=$!
conky -q -c "$work/conky.conf" >/dev/null 2>&1 &
pids+=($!)
peer=$!

ticks=$(getconf CLK_TCK)
# CPU ticks (user + system) and the wake-ups of all threads of a process.
cpu_ticks() { awk '{ print $14 + $15 }' "/proc/$1/stat"; }
child_ticks() { awk '{ print $16 + $17 }' "/proc/$1/stat"; }
wakeups() { cat /proc/"$1"/task/*/schedstat 2>/dev/null | awk '{ n += $3 } END { print n + 0 }'; }

# Past the start-up (settings, the first passes), then the window.
sleep 10
for pid in "$monitor" "$peer"; do
    kill -0 "$pid" 2>/dev/null || { echo "process $pid ended early" >&2; exit 1; }
done
start_monitor=$(cpu_ticks "$monitor") start_peer=$(cpu_ticks "$peer")
wake_monitor=$(wakeups "$monitor") wake_peer=$(wakeups "$peer")
sleep "$seconds"
end_monitor=$(cpu_ticks "$monitor") end_peer=$(cpu_ticks "$peer")
end_wake_monitor=$(wakeups "$monitor") end_wake_peer=$(wakeups "$peer")
children=$(pgrep -c -P "$monitor" || true)
reaped=$(child_ticks "$monitor")

report() { # name, cpu ticks, wake-ups
    awk -v name="$1" -v t="$2" -v w="$3" -v s="$seconds" -v hz="$ticks" 'BEGIN {
        printf "%-10s %8.3f %% of one core  %7.1f wake-ups/min  (%d ticks in %d s)\n",
               name, 100 * t / hz / s, w * 60 / s, t, s }'
}
echo "background, CPU + memory + disk activity every 2 s, $seconds s"
report quorvelle $((end_monitor - start_monitor)) $((end_wake_monitor - wake_monitor))
report conky $((end_peer - start_peer)) $((end_wake_peer - wake_peer))
if [ "$children" -ne 0 ] || [ "$reaped" -ne 0 ]; then
    echo "quorvelle started processes ($children running, $reaped ticks of ended ones)" >&2
    exit 1
fi
echo "quorvelle started no process"
