#!/usr/bin/env bash
# The first-run wizard of the real application in a fresh HOME, driven by the keyboard as a user
# drives it (Return is the wizard's forward button): the first launch opens it on the welcome page;
# leaving the feature choice installs the chosen bundle (its settings keys show it); a quit on the
# permissions page and a second launch resume there; finishing closes it and a third launch shows
# it no more. A screenshot of every page looked at lands in the given folder.
#   onboarding-first-run.sh <quorvelle executable> <screenshot folder>
set -euo pipefail
app=$1
shots=$2
source "$(dirname "${BASH_SOURCE[0]}")/../../app/e2e/status-item-lib.sh"

require_test_desktop
mkdir -p "$shots"
first_run=1
start_app native
settings="$HOME/.config/com.quorvelle.utils.plist"

# The wizard is a window of the application as well: the tray's icon is the other one.
app_windows() { xdotool search --onlyvisible --pid "$pid" 2>/dev/null | grep -vxF "${wizard:-none}" || true; }

# The stored value of a setting as Python prints it; nothing when it is not stored.
stored() {
    python3 - "$settings" "$1" <<'PY'
import plistlib, sys
try:
    with open(sys.argv[1], "rb") as f:
        values = plistlib.load(f)
except (OSError, plistlib.InvalidFileException):
    sys.exit(0)
if sys.argv[2] in values:
    print(values[sys.argv[2]])
PY
}
stored_is() { [ "$(stored "$1")" = "$2" ]; }

# The wizard's window of the started process at its size, 540 by 600; sets `wizard`. (The tray's
# icon window can carry the same name.)
wizard_shown() {
    local w
    for w in $(xdotool search --onlyvisible --pid "$pid" --name '^Welcome to Quorvelle$' 2>/dev/null); do
        geometry_of "$w"
        if [ "$WIDTH" = 540 ] && [ "$HEIGHT" = 600 ]; then
            wizard=$w
            return 0
        fi
    done
    return 1
}
wizard_gone() { ! wizard_shown; }

expect_wizard() {
    timeout=20 wait_until wizard_shown || { echo "no onboarding window of 540x600 of process $pid"; exit 1; }
    wait_until wizard_drawn || { echo "the wizard was not drawn"; exit 1; }
    xdotool windowactivate --sync "$wizard" 2>/dev/null || xdotool windowfocus --sync "$wizard"
}

# The wizard's window shows more than a flat colour.
wizard_drawn() {
    local colours
    colours=$(import -window "$wizard" png:- 2>/dev/null | convert - -format '%k' info: 2>/dev/null) || return 1
    [ "${colours:-0}" -gt 16 ]
}

# A screenshot once what was asked for has been drawn.
shoot() {
    local name=$1
    shift
    wait_until "$@" || { echo "$name: not reached"; exit 1; }
    import -window root "$shots/$name.png"
    echo "screenshot $shots/$name.png"
}

press() { xdotool key --clearmodifiers "$@"; }

relaunch() {
    "$app" 2> >(tee -a "$appLog" >&2) &
    pid=$!
}

# First launch: the welcome page, nothing stored of the wizard yet.
expect_wizard
page_is() { stored_is onboardingStep "$1" || { [ "$1" = 0 ] && [ -z "$(stored onboardingStep)" ]; }; }
shoot onboarding-1-welcome page_is 0

# Return moves on: the feature choice, with the essentials chosen and still installed.
press Return
shoot onboarding-2-purpose page_is 1
stored_is featureAvailable.mixer True || { echo "the essentials are not installed at first"; exit 1; }
# Tab reaches the bundles first: the second is the windows bundle, chosen with Space.
press Tab Tab space

# Leaving the choice forward installs exactly the windows bundle and switches its settings on.
press Return
windows_applied() {
    page_is 2 && stored_is featureAvailable.switcher True && stored_is featureAvailable.dockPreview True &&
        stored_is featureAvailable.mixer False && stored_is featureAvailable.keepAwake False &&
        stored_is dockClickMinimize True
}
shoot onboarding-3-permissions windows_applied
echo "applied: switcher $(stored featureAvailable.switcher), mixer $(stored featureAvailable.mixer)"

# A quit on the permissions page records no completion.
find_item
quit_from_menu
stored_is onboardingStep 2 || { echo "the page was not kept: $(stored onboardingStep)"; exit 1; }
[ "$(stored hasOnboarded)" != True ] || { echo "quitting completed onboarding"; exit 1; }

# Second launch: the wizard resumes on the permissions page, the choice still installed.
relaunch
expect_wizard
shoot onboarding-4-resumed-permissions windows_applied

# The closing page, then "Open Quorvelle": the window goes and onboarding is complete.
press Return
shoot onboarding-5-done page_is 3
press Return
finished() { wizard_gone && stored_is hasOnboarded True && stored_is onboardingStep 0 && stored_is featuresOnboardingVersion 4; }
timeout=20 wait_until finished || {
    echo "finishing did not complete onboarding: window $(wizard_gone && echo gone || echo open)," \
        "hasOnboarded $(stored hasOnboarded), page $(stored onboardingStep), version $(stored featuresOnboardingVersion)"
    for w in $(xdotool search --onlyvisible --pid "$pid" 2>/dev/null); do
        echo "window $w \"$(xdotool getwindowname "$w")\" $(xdotool getwindowgeometry "$w" | tr '\n' ' ')"
    done
    exit 1
}
stored_is featureAvailable.switcher True || { echo "finishing changed the installed features"; exit 1; }
find_item
quit_from_menu

# Third launch: the status item comes, its menu opens and closes, and no wizard appears.
relaunch
find_item
open_menu "About Quorvelle" "Quit Quorvelle"
press Escape
wizard_gone || { echo "the wizard opened again after it was finished"; exit 1; }
import -window root "$shots/onboarding-6-third-launch.png"
quit_from_menu
