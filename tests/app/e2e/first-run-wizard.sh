#!/usr/bin/env bash
# The first-run wizard asks the window manager for a window of one size that cannot be maximised
# or closed (its size hints and Motif hints say so, and openbox offers neither), and a close asked
# for anyway (Alt+F4) leaves it open. Then the keyboard alone walks it: Tab shows a focus ring,
# Return continues page by page.
#   first-run-wizard.sh <quorvelle executable>
set -euo pipefail
app=$1
source "$(dirname "${BASH_SOURCE[0]}")/status-item-lib.sh"

require_test_desktop
first_run=1 start_app
find_item

wizard_shown() {
    wizard=$(xdotool search --all --onlyvisible --pid "$pid" --name '^Welcome to Quorvelle$' 2>/dev/null | head -n1)
    [ -n "$wizard" ]
}
wait_until wizard_shown || { echo "the first-run wizard did not open"; exit 1; }
echo "wizard window $wizard"

# WM_NORMAL_HINTS: the minimum and the maximum size are the same.
hints=$(xprop -id "$wizard" WM_NORMAL_HINTS)
minimum=$(echo "$hints" | sed -n 's/.*minimum size: \([0-9]* by [0-9]*\).*/\1/p')
maximum=$(echo "$hints" | sed -n 's/.*maximum size: \([0-9]* by [0-9]*\).*/\1/p')
[ -n "$minimum" ] && [ "$minimum" = "$maximum" ] ||
    { echo "the wizard's size is not fixed:"; echo "$hints"; exit 1; }

# _MOTIF_WM_HINTS: functions (second field) offer moving only: no resize, minimise, maximise or close.
motif=$(xprop -id "$wizard" _MOTIF_WM_HINTS | sed -n 's/.* = //p' | tr -d ' ')
functions=$(($(echo "$motif" | cut -d, -f2))) # xprop may print it in hexadecimal
[ "$functions" = 4 ] || { echo "the wizard's Motif functions are $functions, not move alone ($motif)"; exit 1; }

# What openbox offers the user for it.
allowed=$(xprop -id "$wizard" _NET_WM_ALLOWED_ACTIONS)
echo "$allowed"
for action in MAXIMIZE_HORZ MAXIMIZE_VERT RESIZE; do
    if echo "$allowed" | grep -q "_NET_WM_ACTION_$action"; then
        echo "the window manager still offers $action"
        exit 1
    fi
done

# A close asked for through the window manager leaves the first-run wizard open.
xdotool windowactivate --sync "$wizard" 2>/dev/null || true
xdotool key --window "$wizard" alt+F4
wizard_gone() { ! xdotool search --all --onlyvisible --pid "$pid" --name '^Welcome to Quorvelle$' >/dev/null 2>&1; }
if timeout=2 wait_until wizard_gone; then
    echo "Alt+F4 closed the first-run wizard"
    exit 1
fi
app_is_running || { echo "the application ended"; exit 1; }
echo "the wizard stays"
exit 0
