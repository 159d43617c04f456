#!/usr/bin/env bash
# Starts the real application on the test display, right-clicks its status item, chooses
# "Quit Quorvelle" and expects the process to end with status 0.
#   quit-from-status-menu.sh <quorvelle executable> native|sim
set -euo pipefail
app=$1
mode=$2

if [ -z "${DISPLAY:-}" ] || ! command -v xdotool >/dev/null; then
    echo "no X display or xdotool: skipped"
    exit 77
fi
unset QT_QPA_PLATFORM
if [ "$mode" = sim ]; then
    export QUORVELLE_PLATFORM=sim
else
    unset QUORVELLE_PLATFORM
fi
export HOME=$(mktemp -d)
unset XDG_CONFIG_HOME XDG_DATA_HOME XDG_CACHE_HOME XDG_STATE_HOME
trap 'rm -rf "$HOME"' EXIT

"$app" &
pid=$!

# The item: the stand-in window in sim mode, else the tray host's right end.
target=""
for _ in $(seq 100); do
    if [ "$mode" = sim ]; then
        target=$(xdotool search --name '^Quorvelle status item$' 2>/dev/null | head -n1 || true)
    else
        target=$(xdotool search --onlyvisible --class '^trayer$' 2>/dev/null | tail -n1 || true)
    fi
    [ -n "$target" ] && break
    sleep 0.1
done
if [ -z "$target" ]; then
    kill "$pid" 2>/dev/null
    echo "no status item window found"
    exit 1
fi
sleep 1
eval "$(xdotool getwindowgeometry --shell "$target")"
# In the tray the item sits at the right end; the stand-in is the item itself.
itemX=$((X + WIDTH - HEIGHT / 2))
itemY=$((Y + HEIGHT / 2))
if [ "$mode" = native ]; then
    # A left click opens the panel under the item.
    xdotool mousemove "$itemX" "$itemY" click 1
    panel=""
    for _ in $(seq 30); do
        panel=$(xdotool search --onlyvisible --name '^Quorvelle$' 2>/dev/null | head -n1 || true)
        [ -n "$panel" ] && break
        sleep 0.1
    done
    if [ -z "$panel" ]; then
        kill "$pid" 2>/dev/null
        echo "the panel did not open"
        exit 1
    fi
    eval "$(xdotool getwindowgeometry --shell "$panel")"
    if [ "$Y" -gt 80 ]; then
        kill "$pid" 2>/dev/null
        echo "the panel is not under the item (y=$Y)"
        exit 1
    fi
fi
# A right click closes the panel and opens the menu.
xdotool mousemove "$itemX" "$itemY" click 3
sleep 1
# Quit is the menu's last item: Up from no selection reaches it.
xdotool key Up Return

for _ in $(seq 100); do
    kill -0 "$pid" 2>/dev/null || break
    sleep 0.1
done
if kill -0 "$pid" 2>/dev/null; then
    kill -9 "$pid"
    echo "the application did not quit"
    exit 1
fi
status=0
wait "$pid" || status=$?
echo "exit status $status"
exit "$status"
