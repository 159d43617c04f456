# Shared steps of the scripts that drive the real application through its status item.
# Source it after setting `app`; call in order: require_display, start_app [sim], find_item [sim].

require_display() {
    if [ -z "${DISPLAY:-}" ] || ! command -v xdotool >/dev/null; then
        echo "no X display or xdotool: skipped"
        exit 77
    fi
}

# Starts the application in a temporary HOME on the real display; sets `pid`.
start_app() {
    unset QT_QPA_PLATFORM XDG_CONFIG_HOME XDG_DATA_HOME XDG_CACHE_HOME XDG_STATE_HOME
    if [ "${1:-native}" = sim ]; then
        export QUORVELLE_PLATFORM=sim
    else
        unset QUORVELLE_PLATFORM
    fi
    HOME=$(mktemp -d)
    export HOME
    trap 'kill "$pid" 2>/dev/null || true; rm -rf "$HOME"' EXIT
    "$app" &
    pid=$!
}

# Finds the status item (the tray's right end, or the stand-in window in sim mode); sets
# `itemX`/`itemY` to its middle.
find_item() {
    local target="" _
    for _ in $(seq 100); do
        if [ "${1:-native}" = sim ]; then
            target=$(xdotool search --name '^Quorvelle status item$' 2>/dev/null | head -n1 || true)
        else
            target=$(xdotool search --onlyvisible --class '^trayer$' 2>/dev/null | tail -n1 || true)
        fi
        [ -n "$target" ] && break
        sleep 0.1
    done
    if [ -z "$target" ]; then
        echo "no status item window found"
        exit 1
    fi
    sleep 1
    eval "$(xdotool getwindowgeometry --shell "$target")"
    # In the tray the item sits at the right end; the stand-in is the item itself.
    itemX=$((X + WIDTH - HEIGHT / 2))
    itemY=$((Y + HEIGHT / 2))
}

# Chooses "Quit Quorvelle" (the menu's last item: Up from no selection reaches it) and returns the
# application's exit status; fails when it does not end within 10 s.
quit_from_menu() {
    local _ status=0
    xdotool mousemove "$itemX" "$itemY" click 3
    sleep 1
    xdotool key Up Return
    for _ in $(seq 100); do
        kill -0 "$pid" 2>/dev/null || break
        sleep 0.1
    done
    if kill -0 "$pid" 2>/dev/null; then
        echo "the application did not quit"
        return 1
    fi
    wait "$pid" || status=$?
    echo "exit status $status"
    return "$status"
}
