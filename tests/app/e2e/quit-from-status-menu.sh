#!/usr/bin/env bash
# Starts the real application on the test display, opens its panel (native tray), right-clicks its
# status item, chooses "Quit Quorvelle" and expects the process to end with status 0.
#   quit-from-status-menu.sh <quorvelle executable> native|sim
set -euo pipefail
app=$1
mode=$2
source "$(dirname "${BASH_SOURCE[0]}")/status-item-lib.sh"

require_display
start_app "$mode"
find_item "$mode"

if [ "$mode" = native ]; then
    # A left click opens the panel under the item.
    xdotool mousemove "$itemX" "$itemY" click 1
    panel=""
    for _ in $(seq 30); do
        panel=$(xdotool search --onlyvisible --name '^Quorvelle$' 2>/dev/null | head -n1 || true)
        [ -n "$panel" ] && break
        sleep 0.1
    done
    [ -n "$panel" ] || { echo "the panel did not open"; exit 1; }
    eval "$(xdotool getwindowgeometry --shell "$panel")"
    [ "$Y" -le 80 ] || { echo "the panel is not under the item (y=$Y)"; exit 1; }
fi
# A right click closes the panel and opens the menu.
quit_from_menu
