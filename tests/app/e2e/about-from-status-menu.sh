#!/usr/bin/env bash
# The status menu follows keep awake as it starts and stops; the about window opens from it and is
# reused when asked for again. No view (and no QML engine) is made before anything is shown.
#   about-from-status-menu.sh <quorvelle executable> <fake-logind executable>
set -euo pipefail
app=$1
fakeLogind=$2
source "$(dirname "${BASH_SOURCE[0]}")/status-item-lib.sh"

require_test_desktop
start_app
find_item
if grep -q 'the view engine starts' "$appLog"; then echo "a view was made before anything was shown"; exit 1; fi

# Chooses "About Quorvelle" (after the keep-awake items and "Settings…") and prints the about
# window's id.
open_about() {
    open_menu "About Quorvelle" || return 1
    # The open menu holds the keyboard: "About Quorvelle" is the fourth item, after "Enable keep
    # awake", "Activate for…" and "Settings…" (the separator is passed over).
    xdotool key --delay 150 Down Down Down Down Return
    about_shown() {
        about=$(xdotool search --all --onlyvisible --pid "$pid" --name '^About Quorvelle$' 2>/dev/null | head -n1)
        [ -n "$about" ]
    }
    wait_until about_shown || return 1
    echo "$about"
}

# Keep awake switched on and off from the menu's first item: each time the menu that opens next
# is the current one, drawn whole, and About opens on the first try.
open_menu "Enable keep awake" "About Quorvelle" || exit 1
idleHeight=$HEIGHT
choose_first_item
open_menu "Disable keep awake" "About Quorvelle" || exit 1
activeHeight=$HEIGHT
[ "$activeHeight" -lt "$idleHeight" ] || { echo "the menu of a running session ($activeHeight px) is not the shorter one"; exit 1; }
choose_first_item
open_menu "Enable keep awake" "About Quorvelle" || exit 1
[ "$HEIGHT" -eq "$idleHeight" ] || { echo "the menu after keep awake stopped is $HEIGHT px high, not $idleHeight"; exit 1; }
xdotool key Escape
menu_gone() { ! menu_windows | grep -qxF "$menuWindow"; }
wait_until menu_gone || { echo "the menu did not close"; exit 1; }

first=$(open_about) || { echo "the about window did not open"; exit 1; }
second=$(open_about) || { echo "the about window did not open again"; exit 1; }
echo "first=$first second=$second"
[ "$second" = "$first" ] || { echo "a second about window was made"; exit 1; }
grep -q 'the view engine starts' "$appLog" || { echo "the engine's log line is gone, so the check above checks nothing"; exit 1; }
quit_from_menu
