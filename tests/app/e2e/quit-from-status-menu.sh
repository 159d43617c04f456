#!/usr/bin/env bash
# Starts the real application on the test display, opens its panel (native tray) twice, right-clicks
# its status item, chooses "Quit Quorvelle" and expects the process to end with status 0. The panel
# stays out of the task list and opens at the same place each time. Meanwhile a second process
# changes the shared settings file: the application's own saves keep that change.
#   quit-from-status-menu.sh <quorvelle executable> native|sim <settings-writer executable>
set -euo pipefail
app=$1
mode=$2
writer=$3
source "$(dirname "${BASH_SOURCE[0]}")/status-item-lib.sh"

require_test_desktop
start_app "$mode"
find_item

if [ "$mode" = native ]; then
    # A left click opens the panel under the item, below the tray.
    open_panel || exit 1
    [ "$Y" -le 80 ] || { echo "the panel is not under the item (y=$Y)"; exit 1; }
    [ "$X" -le "$itemX" ] && [ $((X + WIDTH)) -ge "$itemX" ] ||
        { echo "the panel at x $X-$((X + WIDTH)) is not under the item at x $itemX"; exit 1; }
    first="$X,$Y ${WIDTH}x$HEIGHT"
    echo "panel at $first (item at $itemX,$itemY)"
    [ -n "$(listed_app_windows)" ] || { echo "the window manager lists no window of the application"; exit 1; }
    check_kept_out_of_task_lists || exit 1

    # Opened again, it is at the same place.
    close_panel || exit 1
    open_panel || exit 1
    [ "$X,$Y ${WIDTH}x$HEIGHT" = "$first" ] || { echo "the second opening is at $X,$Y ${WIDTH}x$HEIGHT"; exit 1; }
    check_kept_out_of_task_lists || exit 1

    # Another process saves a key of its own while the application runs.
    settings="$HOME/.config/com.quorvelle.utils.plist"
    start_saved() { grep -qs '<key>startupDidNotFinish</key>' "$settings"; }
    wait_until start_saved || { echo "the application has not saved its start"; exit 1; }
    "$writer" "$settings" set e2eOutsideKey fromAnotherProcess >/dev/null || { echo "the second process could not save"; exit 1; }
fi
# A right click closes the panel and opens the menu.
quit_from_menu

if [ "$mode" = native ]; then
    grep -q '<key>e2eOutsideKey</key>' "$settings" || { echo "the application's saves lost the other process's key"; exit 1; }
    # The crash guard, set at start and cleared at quit: the application's last save reached the file.
    ! grep -q '<key>startupDidNotFinish</key>' "$settings" || { echo "the quit's change did not reach the file"; exit 1; }
fi
exit 0
