#!/usr/bin/env bash
# The about window opens from the status item's menu and is reused when asked for again.
#   about-from-status-menu.sh <quorvelle executable>
set -euo pipefail
app=$1
source "$(dirname "${BASH_SOURCE[0]}")/status-item-lib.sh"

require_display
start_app
find_item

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
quit_from_menu
