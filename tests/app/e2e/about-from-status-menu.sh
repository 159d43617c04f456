#!/usr/bin/env bash
# The about window opens from the status item's menu and is reused when asked for again.
#   about-from-status-menu.sh <quorvelle executable>
set -euo pipefail
app=$1
if [ -z "${DISPLAY:-}" ] || ! command -v xdotool >/dev/null; then
    echo "no X display or xdotool: skipped"
    exit 77
fi
unset QT_QPA_PLATFORM QUORVELLE_PLATFORM
export HOME=$(mktemp -d)
unset XDG_CONFIG_HOME XDG_DATA_HOME XDG_CACHE_HOME XDG_STATE_HOME
trap 'kill "$pid" 2>/dev/null || true; rm -rf "$HOME"' EXIT

"$app" &
pid=$!
tray=""
for _ in $(seq 100); do
    tray=$(xdotool search --onlyvisible --class '^trayer$' 2>/dev/null | tail -n1 || true)
    [ -n "$tray" ] && break
    sleep 0.1
done
[ -n "$tray" ] || { echo "no tray"; exit 1; }
sleep 1
eval "$(xdotool getwindowgeometry --shell "$tray")"
itemX=$((X + WIDTH - HEIGHT / 2))
itemY=$((Y + HEIGHT / 2))

openAbout() {
    xdotool mousemove "$itemX" "$itemY" click 3
    sleep 0.8
    xdotool key Down Return # the first item
    for _ in $(seq 30); do
        xdotool search --onlyvisible --name '^About Quorvelle$' 2>/dev/null && return 0
        sleep 0.1
    done
    return 1
}

first=$(openAbout | head -n1) || { echo "the about window did not open"; exit 1; }
second=$(openAbout | tr '\n' ' ') || { echo "the about window did not open again"; exit 1; }
echo "first=$first second=$second"
[ "$second" = "$first " ] || { echo "a second about window was made"; exit 1; }
xdotool mousemove "$itemX" "$itemY" click 3
sleep 0.8
xdotool key Up Return
for _ in $(seq 100); do
    kill -0 "$pid" 2>/dev/null || break
    sleep 0.1
done
status=0
wait "$pid" || status=$?
echo "exit status $status"
exit "$status"
