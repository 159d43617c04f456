#!/usr/bin/env bash
# What the application holds after use, not only at start: RSS, PSS and threads of a Release build
# idle, after the panel was opened and closed, after the settings window was opened and closed, and
# after ten more rounds of both (growth per round shows a leak); beside CopyQ idle in the same run
# where it is installed (Debian's copyq; used for this measurement only). Runs in a private desktop
# with a tray, driven with the real pointer.
#
#   bench/memory-after-use.sh [build folder]      (default: build-release)
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
build=${1:-$root/build-release}
app=$build/bin/quorvelle
[ -x "$app" ] || { echo "no $app: build a Release build first" >&2; exit 1; }
if [ "${QUORVELLE_TEST_DESKTOP:-}" != 1 ]; then
    exec "$root/scripts/with-desktop" --tray -- "$0" "$build"
fi
source "$root/tests/app/e2e/status-item-lib.sh"
trap 'echo "stopped at line $LINENO" >&2' ERR
require_test_desktop >/dev/null

# Settled figures of a process: the quietest of five readings a second apart.
figures() {
    local who=$1 rss pss threads best=""
    for _ in 1 2 3 4 5; do
        rss=$(awk '/^VmRSS/ {print $2}' "/proc/$who/status")
        threads=$(awk '/^Threads/ {print $2}' "/proc/$who/status")
        pss=$(awk '/^Pss:/ {print $2}' "/proc/$who/smaps_rollup")
        [ -z "$best" ] || [ "$rss" -lt "${best%% *}" ] && best="$rss $pss $threads"
        sleep 1
    done
    echo "$best"
}
report() {
    local label=$1 rss pss threads
    read -r rss pss threads <<<"$2"
    printf '%-34s %8.1f MiB RSS %8.1f MiB PSS %4d threads\n' "$label" "$(bc -l <<<"$rss/1024")" \
        "$(bc -l <<<"$pss/1024")" "$threads"
}

window_gone() { ! xdotool getwindowname "$1" >/dev/null 2>&1 || ! xdotool search --onlyvisible --pid "$pid" | grep -qxF "$1"; }

panel_round() {
    open_panel >/dev/null || { echo "the panel did not open" >&2; exit 1; }
    local shown=$panel
    xdotool key Escape
    wait_until window_gone "$shown" || { echo "the panel did not close" >&2; exit 1; }
}

settings_round() {
    open_panel >/dev/null || { echo "the panel did not open" >&2; exit 1; }
    local opened=$panel
    geometry_of "$panel"
    local before
    before=$(app_windows)
    # The footer's Settings button, at the panel's lower left.
    xdotool mousemove "$((X + WIDTH * 28 / 100))" "$((Y + HEIGHT - 40))" click 1
    settings_shown() {
        settings=$(app_windows | grep -vxF "$before" | head -n1)
        [ -n "$settings" ] && [ "$(xdotool getwindowname "$settings")" != "" ]
    }
    wait_until settings_shown || { echo "the settings window did not open" >&2; exit 1; }
    sleep 1
    xdotool windowactivate --sync "$settings" key --clearmodifiers alt+F4
    wait_until window_gone "$settings" || { echo "the settings window did not close" >&2; exit 1; }
    # The panel may have stayed open behind the window.
    if ! window_gone "$opened"; then
        xdotool windowactivate --sync "$opened" key Escape 2>/dev/null || true
        wait_until window_gone "$opened" || { echo "the panel did not close" >&2; exit 1; }
    fi
}

start_app native 2>/dev/null
find_item >/dev/null
sleep 10
idle=$(figures "$pid")
report "idle" "$idle"
panel_round
sleep 5
afterPanel=$(figures "$pid")
report "panel opened and closed" "$afterPanel"
settings_round
sleep 5
afterSettings=$(figures "$pid")
report "settings opened and closed" "$afterSettings"
for _ in $(seq 10); do
    panel_round
    settings_round
done
sleep 5
afterTen=$(figures "$pid")
report "ten more rounds of both" "$afterTen"
awk -v a="${afterSettings%% *}" -v b="${afterTen%% *}" 'BEGIN { printf "growth per round: %.2f MiB\n", (b - a) / 10 / 1024 }'
awk -v i="${idle%% *}" -v p="${afterPanel%% *}" -v s="${afterSettings%% *}" \
    'BEGIN { printf "after the panel %.2f x idle, after settings %.2f x idle\n", p / i, s / i }'
grep -m1 "views draw" "$appLog" || true

if command -v copyq >/dev/null; then
    copyHome=$(mktemp -d)
    HOME=$copyHome copyq >/dev/null 2>&1 &
    copyPid=$!
    sleep 10
    total=0
    for p in $(pgrep -f "^copyq" || true); do
        total=$((total + $(awk '/^Pss:/ {print $2}' "/proc/$p/smaps_rollup")))
    done
    kill $(pgrep -f "^copyq") 2>/dev/null || true
    wait "$copyPid" 2>/dev/null || true
    rm -rf "$copyHome"
    read -r _ idlePss _ <<<"$idle"
    awk -v q="$idlePss" -v c="$total" 'BEGIN { printf "CopyQ idle: %.1f MiB PSS (all its processes); Quorvelle idle / CopyQ: %.2f\n", c / 1024, q / c }'
else
    echo "CopyQ is not installed: no comparison (apt-get install copyq)"
fi
quit_from_menu >/dev/null || true
