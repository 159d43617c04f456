#!/usr/bin/env bash
# Starts the real application on the test display, opens its panel (native tray), right-clicks its
# status item, chooses "Quit Quorvelle" and expects the process to end with status 0. Meanwhile a
# second process changes the shared settings file: the application's own saves keep that change.
#   quit-from-status-menu.sh <quorvelle executable> native|sim <settings-writer executable>
set -euo pipefail
app=$1
mode=$2
writer=$3
source "$(dirname "${BASH_SOURCE[0]}")/status-item-lib.sh"

require_test_desktop
start_app "$mode"
find_item "$mode"

if [ "$mode" = native ]; then
    # A left click opens the panel under the item.
    before=$(app_windows)
    xdotool mousemove "$itemX" "$itemY" click 1
    panel_shown() {
        panel=$(app_windows | grep -vxF "$before" | head -n1)
        [ -n "$panel" ]
    }
    wait_until panel_shown || { echo "the panel did not open"; exit 1; }
    geometry_of "$panel"
    [ "$Y" -le 80 ] || { echo "the panel is not under the item (y=$Y)"; exit 1; }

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
