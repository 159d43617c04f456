# Shared steps of the scripts that drive the real application through its status item.
# Source it after setting `app`; call in order: require_test_desktop, start_app [sim], find_item [sim].
# Every window is looked up by the process id of the application this script started, so a script
# never drives another instance.

# These scripts move the pointer and click: they drive only the private test desktop.
require_test_desktop() {
    if [ "${QUORVELLE_TEST_DESKTOP:-}" != 1 ]; then
        echo "not inside scripts/with-desktop: refusing to drive this screen"
        exit 77
    fi
    if [ -z "${DISPLAY:-}" ] || ! command -v xdotool >/dev/null; then
        echo "the test desktop has no X display or no xdotool"
        exit 1
    fi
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
# sets `pid`.
start_app() {
    unset QT_QPA_PLATFORM XDG_CONFIG_HOME XDG_DATA_HOME XDG_CACHE_HOME XDG_STATE_HOME
    if [ "${1:-native}" = sim ]; then
        export QUORVELLE_PLATFORM=sim
    else
        unset QUORVELLE_PLATFORM
    fi
    HOME=$(mktemp -d)
    XDG_RUNTIME_DIR=$(mktemp -d)
    chmod 0700 "$XDG_RUNTIME_DIR"
    export HOME XDG_RUNTIME_DIR
    trap 'kill "$pid" 2>/dev/null || true; rm -rf "$HOME" "$XDG_RUNTIME_DIR"' EXIT
    "$app" &
    pid=$!
}

# The visible windows of the started application, one id per line.
app_windows() { xdotool search --onlyvisible --pid "$pid" 2>/dev/null || true; }

# Sets X, Y, WIDTH, HEIGHT of window $1.
geometry_of() { eval "$(xdotool getwindowgeometry --shell "$1")"; }

# The status item: the icon window the tray host embedded (or the stand-in window in sim mode);
# sets `itemWindow` and `itemX`/`itemY` to its middle.
find_item() {
    local mode=${1:-native}
    item_found() {
        app_is_running || return 1
        if [ "$mode" = sim ]; then
            itemWindow=$(xdotool search --all --onlyvisible --pid "$pid" --name '^Quorvelle status item$' 2>/dev/null | head -n1)
        else
            itemWindow=$(app_windows | head -n1)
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

# Right-clicks the item and waits for the menu: a window of the application that was not on
# screen before; sets `menuWindow` and the menu's geometry.
open_menu() {
    local before
    before=$(app_windows)
    xdotool mousemove "$itemX" "$itemY" click 3
    menu_shown() {
        menuWindow=$(app_windows | grep -vxF "$before" | head -n1)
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
    open_menu || return 1
    choose_last_item
    app_gone() { ! app_is_running; }
    if ! wait_until app_gone; then
        echo "the application did not quit"
        return 1
    fi
    wait "$pid" || status=$?
    echo "exit status $status"
    return "$status"
}
