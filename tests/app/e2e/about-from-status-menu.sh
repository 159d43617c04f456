#!/usr/bin/env bash
# The about window opens from the status item's menu and is reused when asked for again. No view
# (and no QML engine) is made before it: the icon alone costs none.
#   about-from-status-menu.sh <quorvelle executable>
set -euo pipefail
app=$1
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

first=$(open_about) || { echo "the about window did not open"; exit 1; }
second=$(open_about) || { echo "the about window did not open again"; exit 1; }
echo "first=$first second=$second"
[ "$second" = "$first" ] || { echo "a second about window was made"; exit 1; }
grep -q 'the view engine starts' "$appLog" || { echo "the engine's log line is gone, so the check above checks nothing"; exit 1; }
quit_from_menu
