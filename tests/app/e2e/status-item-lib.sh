# Shared steps of the scripts that drive the real application through its status item.
# Source it after setting `app`; call in order: require_test_desktop, start_app [sim], find_item [sim].
# Every window of the application is looked up by the process id of the application this script
# started, so a script never drives another instance.
#
# The tray host is the one scripts/with-desktop started (QUORVELLE_TEST_TRAY): trayer embeds the
# item's own window (XEmbed) and the menu is the application's; xfce4-panel shows the item as a
# StatusNotifierItem in its tray plugin and draws the menu the application exports over D-Bus.

# These scripts move the pointer and click: they drive only the private test desktop.
require_test_desktop() {
    if [ "${QUORVELLE_TEST_DESKTOP:-}" != 1 ]; then
        echo "not inside scripts/with-desktop: refusing to drive this screen"
        exit 77
    fi
    if [ -z "${DISPLAY:-}" ] || ! command -v xdotool >/dev/null || ! command -v xprop >/dev/null; then
        echo "the test desktop has no X display, xdotool or xprop"
        exit 1
    fi
    tray_host=${QUORVELLE_TEST_TRAY:-trayer}
    echo "tray host: $tray_host"
}

# Runs "$@" every 0.1 s until it succeeds; fails after `timeout` seconds (10 by default).
wait_until() {
    local tries=$((${timeout:-10} * 10))
    while ((tries-- > 0)); do
        "$@" && return 0
        sleep 0.1
    done
    return 1
}

app_is_running() { kill -0 "$pid" 2>/dev/null; }

# Starts the application in a temporary HOME and runtime folder of its own on the test display;
# sets `pid` and `mode` (native, or sim for the simulated platform). What it writes to stderr is
# shown and kept in `appLog`. The user has finished onboarding, so no first-run wizard comes up,
# unless `first_run` is set. With `fakeLogind` set to the fake-logind executable, the application
# finds logind on the test desktop's bus: power locks are granted, or refused with `refuseInhibit`.
start_app() {
    mode=${1:-native}
    unset QT_QPA_PLATFORM XDG_CONFIG_HOME XDG_DATA_HOME XDG_CACHE_HOME XDG_STATE_HOME
    if [ "$mode" = sim ]; then
        export QUORVELLE_PLATFORM=sim
    else
        unset QUORVELLE_PLATFORM
    fi
    HOME=$(mktemp -d)
    XDG_RUNTIME_DIR=$(mktemp -d)
    chmod 0700 "$XDG_RUNTIME_DIR"
    export HOME XDG_RUNTIME_DIR
    if [ -z "${first_run:-}" ]; then
        mkdir -p "$HOME/.config"
        python3 -c 'import plistlib, sys; plistlib.dump({"hasOnboarded": True}, open(sys.argv[1], "wb"))' \
            "$HOME/.config/com.quorvelle.utils.plist"
    fi
    appLog=$XDG_RUNTIME_DIR/stderr.log
    logindPid=
    if [ -n "${fakeLogind:-}" ]; then
        "$fakeLogind" ${refuseInhibit:+--refuse-inhibit} >"$XDG_RUNTIME_DIR/logind.out" &
        logindPid=$!
        logind_ready() { grep -qx ready "$XDG_RUNTIME_DIR/logind.out"; }
        wait_until logind_ready || { echo "the fake logind did not start"; exit 1; }
        export QUORVELLE_SYSTEM_BUS_ADDRESS=$DBUS_SESSION_BUS_ADDRESS
    fi
    trap 'kill "$pid" ${logindPid:+"$logindPid"} 2>/dev/null || true; rm -rf "$HOME" "$XDG_RUNTIME_DIR"' EXIT
    "$app" 2> >(tee "$appLog" >&2) &
    pid=$!
}

# The visible windows of the started application, one id per line.
app_windows() { xdotool search --onlyvisible --pid "$pid" 2>/dev/null || true; }

# Sets X, Y, WIDTH, HEIGHT of window $1.
geometry_of() { eval "$(xdotool getwindowgeometry --shell "$1")"; }

# The menus on screen, whoever draws them: mapped top-level windows that bypass the window manager
# and are no tool tips, one per line.
menu_windows() {
    local w info
    for w in $(xwininfo -root -children 2>/dev/null | awk '/^ +0x/ { print $1 }'); do
        info=$(xwininfo -id "$w" 2>/dev/null) || continue
        echo "$info" | grep -q 'Map State: IsViewable' || continue
        echo "$info" | grep -q 'Override Redirect State: yes' || continue
        xprop -id "$w" _NET_WM_WINDOW_TYPE 2>/dev/null | grep -q _NET_WM_WINDOW_TYPE_TOOLTIP || echo "$w"
    done
    return 0
}

# The D-Bus name under which the started application shows its StatusNotifierItem, if it does.
notifier_item_name() {
    local name owner
    for name in $(gdbus call --session --dest org.kde.StatusNotifierWatcher --object-path /StatusNotifierWatcher \
        --method org.freedesktop.DBus.Properties.Get org.kde.StatusNotifierWatcher RegisteredStatusNotifierItems \
        2>/dev/null | grep -o "'[^'/]*" | tr -d "'"); do
        owner=$(gdbus call --session --dest org.freedesktop.DBus --object-path /org/freedesktop/DBus \
            --method org.freedesktop.DBus.GetConnectionUnixProcessID "$name" 2>/dev/null | sed -n 's/^(uint32 \([0-9]*\),)$/\1/p')
        [ "$owner" = "$pid" ] && { echo "$name"; return 0; }
    done
    return 1
}

# The status item: the icon window the tray host embedded, the tray plugin that shows the item
# (xfce4-panel), or the stand-in window in sim mode; sets `itemWindow` and `itemX`/`itemY` to its
# middle, and `itemBus` to the item's D-Bus name when it is a StatusNotifierItem.
find_item() {
    itemBus=
    item_found() {
        app_is_running || return 1
        if [ "$mode" = sim ]; then
            itemWindow=$(xdotool search --all --onlyvisible --pid "$pid" --name '^Quorvelle status item$' 2>/dev/null | head -n1)
        elif [ "$tray_host" = trayer ]; then
            itemWindow=$(app_windows | head -n1)
        else
            itemBus=$(notifier_item_name) || return 1
            # The panel holds only its tray plugin, and the tray only this item.
            itemWindow=$(xdotool search --onlyvisible --classname '^wrapper-2.0$' 2>/dev/null | head -n1)
        fi
        [ -n "$itemWindow" ] || return 1
        geometry_of "$itemWindow"
        [ "$WIDTH" -gt 1 ] && [ "$HEIGHT" -gt 1 ]
    }
    if ! wait_until item_found; then
        app_is_running || echo "the application ended at start"
        echo "no status item of process $pid found"
        exit 1
    fi
    itemX=$((X + WIDTH / 2))
    itemY=$((Y + HEIGHT / 2))
}

# The labels of the menu the item exports (StatusNotifierItem only), one per line, in order.
exported_menu_labels() {
    local path
    path=$(gdbus call --session --dest "$itemBus" --object-path /StatusNotifierItem \
        --method org.freedesktop.DBus.Properties.Get org.kde.StatusNotifierItem Menu 2>/dev/null |
        grep -o "'/[^']*'" | tr -d "'")
    [ -n "$path" ] && [ "$path" != /NO_DBUSMENU ] || return 1
    gdbus call --session --dest "$itemBus" --object-path "$path" --method com.canonical.dbusmenu.GetLayout \
        -- 0 -1 '[]' 2>/dev/null | grep -o "'label': <'[^']*'>" | sed "s/'label': <'\(.*\)'>/\1/"
}

exported_menu_holds() {
    local label labels
    labels=$(exported_menu_labels) || return 1
    for label in "$@"; do
        grep -qxF "$label" <<<"$labels" || return 1
    done
}

# Right-clicks the item and waits for its menu: a menu window that was not on screen before; sets
# `menuWindow` and the menu's geometry. Where the menu is exported, it must come to hold `$@` (the
# application updates it after the choice that changed it).
open_menu() {
    local before
    if [ -n "$itemBus" ]; then
        wait_until exported_menu_holds "$@" || {
            echo "the exported menu does not hold" "$@" ":" $(exported_menu_labels)
            return 1
        }
    fi
    before=$(menu_windows)
    xdotool mousemove "$itemX" "$itemY" click 3
    menu_shown() {
        menuWindow=$(menu_windows | grep -vxF "$before" | head -n1)
        [ -n "$menuWindow" ] || return 1
        geometry_of "$menuWindow"
        [ "$HEIGHT" -gt 10 ]
    }
    wait_until menu_shown || { echo "the status menu did not open"; return 1; }
}

# Clicks the first or the last item of the open menu (items are about 20 px high).
choose_first_item() { xdotool mousemove "$((X + WIDTH / 2))" "$((Y + 14))" click 1; }
choose_last_item() { xdotool mousemove "$((X + WIDTH / 2))" "$((Y + HEIGHT - 14))" click 1; }

# Chooses "Quit Quorvelle" (the menu's last item) and returns the application's exit status;
# fails when it does not end within 10 s.
quit_from_menu() {
    local status=0
    open_menu "About Quorvelle" "Quit Quorvelle" || return 1
    choose_last_item
    app_gone() { ! app_is_running; }
    if ! wait_until app_gone; then
        echo "the application did not quit"
        return 1
    fi
    wait "$pid" || status=$?
    echo "exit status $status"
    # Qt warns when a tray item is shown before it has an icon.
    if grep -q 'No Icon set' "$appLog"; then
        echo "the status item was shown before its icon"
        return 1
    fi
    return "$status"
}

# Opens the panel with a left click on the item, clicking again while a close just before holds it
# back; sets `panel` and its geometry once it has held still for half a second (the panel opens at
# its section's estimated height and takes the measured one when the section has laid itself out).
open_panel() {
    local before
    before=$(app_windows)
    panel_shown() {
        panel=$(app_windows | grep -vxF "$before" | head -n1)
        [ -n "$panel" ]
    }
    try_open() {
        xdotool mousemove "$itemX" "$itemY" click 1
        timeout=1 wait_until panel_shown
    }
    wait_until try_open || { echo "the panel did not open"; return 1; }
    local last="" held=0
    settled() {
        geometry_of "$panel"
        local now="$X,$Y ${WIDTH}x$HEIGHT"
        if [ "$now" = "$last" ]; then
            held=$((held + 1))
        else
            last=$now
            held=0
        fi
        [ "$held" -ge 5 ]
    }
    wait_until settled
}

# Closes the open panel with a left click on the item, clicking again when the tray took the click
# for the second half of a double click.
close_panel() {
    panel_gone() { ! app_windows | grep -qxF "$panel"; }
    try_close() {
        xdotool mousemove "$itemX" "$itemY" click 1
        timeout=1 wait_until panel_gone
    }
    wait_until try_close || { echo "the panel did not close"; return 1; }
}

# The application's windows that the window manager lists for task bars and pagers, one per line.
listed_app_windows() {
    local w
    for w in $(xprop -root _NET_CLIENT_LIST 2>/dev/null | grep -o '0x[0-9a-f]\+'); do
        [ "$(xprop -id "$w" _NET_WM_PID 2>/dev/null | grep -o '[0-9]\+$')" = "$pid" ] && echo "$w"
    done
    return 0
}

# Fails when one of the application's listed windows lacks the states that keep it out of task
# lists and pagers.
check_kept_out_of_task_lists() {
    local w states
    for w in $(listed_app_windows); do
        states=$(xprop -id "$w" _NET_WM_STATE 2>/dev/null)
        if ! echo "$states" | grep -q _NET_WM_STATE_SKIP_TASKBAR || ! echo "$states" | grep -q _NET_WM_STATE_SKIP_PAGER; then
            echo "window $w ($(xprop -id "$w" WM_NAME 2>/dev/null)) would show in a task list: $states"
            return 1
        fi
    done
}
