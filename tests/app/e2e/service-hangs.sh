#!/usr/bin/env bash
# A desktop service that hangs (its bus name is owned by a process that never answers) leaves the
# application responsive: it says "started" within a second of a start without that service (on a
# busy machine, where every start stretches, within half the baseline more), its panel opens from
# the status item, and it quits within three seconds.
#   service-hangs.sh <quorvelle executable> <hung-bus-name executable> <service>
set -euo pipefail
app=$1
hung=$2
service=$3
source "$(dirname "${BASH_SOURCE[0]}")/status-item-lib.sh"

case "$service" in
tray-watcher) name=org.kde.StatusNotifierWatcher ;;
dconf) name=ca.desrt.dconf ;;
notifications) name=org.freedesktop.Notifications ;;
portal) name=org.freedesktop.portal.Desktop ;;
screensaver) name=org.freedesktop.ScreenSaver ;;
logind) name=org.freedesktop.login1 ;;
upower) name=org.freedesktop.UPower ;;
udisks) name=org.freedesktop.UDisks2 ;;
bluez) name=org.bluez ;;
*) echo "unknown service $service"; exit 2 ;;
esac

require_test_desktop
# The application's system bus is the test desktop's own bus: system services can hang there too.
export QUORVELLE_SYSTEM_BUS_ADDRESS=$DBUS_SESSION_BUS_ADDRESS

now() { date +%s.%N; }
seconds_between() { awk -v a="$1" -v b="$2" 'BEGIN { printf "%.2f", b - a }'; }
at_most() { awk -v a="$1" -v b="$2" 'BEGIN { exit !(a <= b) }'; }

hungPid=
cleanup() {
    [ -n "${pid:-}" ] && kill "$pid" 2>/dev/null || true
    if [ -n "$hungPid" ]; then
        kill -KILL "$hungPid" 2>/dev/null || true
        wait "$hungPid" 2>/dev/null || true
    fi
    rm -rf "${HOME:?}" "${XDG_RUNTIME_DIR:?}" "${hungLog:-}"
}

# Starts the application and sets `startSeconds` to the time it took to say it started.
start_timed() {
    local begin
    begin=$(now)
    start_app
    trap cleanup EXIT
    started() { grep -qs 'quorvelle.app: started' "$appLog"; }
    timeout=60 wait_until started || { echo "the application did not start"; exit 1; }
    startSeconds=$(seconds_between "$begin" "$(now)")
}

# Ends the application with SIGTERM and fails when that takes longer than three seconds.
end_timed() {
    local begin status=0
    begin=$(now)
    kill -TERM "$pid"
    gone() { ! app_is_running; }
    timeout=20 wait_until gone || { echo "the application did not end on SIGTERM"; exit 1; }
    wait "$pid" || status=$?
    local took
    took=$(seconds_between "$begin" "$(now)")
    echo "ended on SIGTERM in $took s with status $status"
    [ "$status" -eq 0 ] || exit 1
    at_most "$took" 3 || { echo "the quit took longer than 3 s"; exit 1; }
    rm -rf "$HOME" "$XDG_RUNTIME_DIR"
    pid=
}

# The baseline: the slower of two starts without the hanging service.
start_timed
first=$startSeconds
end_timed
start_timed
baseline=$(awk -v a="$first" -v b="$startSeconds" 'BEGIN { print (a > b ? a : b) }')
end_timed
allowed=$(awk -v b="$baseline" 'BEGIN { print b + 1 + b / 2 }')
echo "baseline start: $baseline s; allowed with the service hanging: $allowed s"

hungLog=$(mktemp)
"$hung" "$name" >"$hungLog" 2>&1 &
hungPid=$!
owned() { grep -q owned "$hungLog"; }
wait_until owned || { cat "$hungLog"; echo "cannot own $name"; exit 1; }
echo "$name is owned by process $hungPid, which never answers"

start_timed
echo "start with $service hanging: $startSeconds s"
at_most "$startSeconds" "$allowed" || { echo "the start waited for the hanging service"; exit 1; }
if [ "$service" = tray-watcher ]; then
    # Ended while Qt's own question to the watcher is still open, and started again.
    end_timed
    start_timed
fi

# The panel opens from the status item, and the menu's quit is quick. Qt asks the tray watcher
# itself once, off the main thread; with one that hangs the icon comes through XEmbed when that
# question times out.
timeout=60 find_item
open_panel || exit 1
echo "panel opened at $X,$Y ${WIDTH}x$HEIGHT"
close_panel || exit 1
open_menu "Quit Quorvelle" || exit 1
begin=$(now)
choose_last_item
gone() { ! app_is_running; }
wait_until gone || { echo "the application did not quit"; exit 1; }
took=$(seconds_between "$begin" "$(now)")
wait "$pid" || { echo "the application ended with an error"; exit 1; }
echo "quit from the menu in $took s"
at_most "$took" 3 || { echo "the quit took longer than 3 s"; exit 1; }
pid=
exit 0
