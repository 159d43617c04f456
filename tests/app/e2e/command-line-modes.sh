#!/usr/bin/env bash
# The command-line modes of the real executable: their output and exit status.
#   command-line-modes.sh <quorvelle executable> <fixtures folder> selftest|sensors-fixture|sensors-machine|unavailable|unsafe-runtime|settings-not-a-file|settings-read-only|settings-moved-aside [settings-writer executable]
set -uo pipefail
app=$1
fixtures=$2
case=$3
writer=${4:-}
source "$(dirname "${BASH_SOURCE[0]}")/status-item-lib.sh" # wait_until
export HOME=$(mktemp -d)
unset XDG_CONFIG_HOME XDG_DATA_HOME XDG_CACHE_HOME XDG_STATE_HOME
trap 'rm -rf "$HOME"' EXIT

fail() {
    echo "FAILED: $*"
    exit 1
}

case "$case" in
selftest)
    out=$("$app" --selftest 2>/dev/null); status=$?
    echo "$out"
    [ "$status" -eq 0 ] || fail "exit status $status"
    [ "$(echo "$out" | tail -n1)" = "SELFTEST OK" ] || fail "no SELFTEST OK line"
    echo "$out" | grep -qv '^SELFTEST \(WARNING: .*\|OK\)$' && fail "unexpected line"
    [ -z "$(grep -rs '<key>selftest</key>' "$HOME/.config" || true)" ] || fail "the selftest key stayed in the settings"
    ;;
sensors-fixture)
    out=$(QUORVELLE_SYSFS_ROOT="$fixtures/sensors-sysroot" "$app" --sensors 2>/dev/null); status=$?
    expected=$(printf 'component    key   type   °C\ngpu          Tg00  flt    61.25\ncpu          Tp00  flt    52.00\ncpu          Tp01  flt    47.50')
    echo "$out"
    [ "$status" -eq 0 ] || fail "exit status $status"
    [ "$out" = "$expected" ] || fail "unexpected table"
    ;;
sensors-machine)
    # This machine's hwmon devices decide: the table and status 0, or without any the one line
    # and status 1.
    out=$("$app" --sensors 2>/dev/null); status=$?
    echo "$out"
    if [ -n "$(ls -A /sys/class/hwmon 2>/dev/null)" ]; then
        [ "$status" -eq 0 ] || fail "status $status although /sys/class/hwmon lists devices"
        [ "$(echo "$out" | head -n1)" = "component    key   type   °C" ] || fail "no header"
    else
        [ "$status" -eq 1 ] || fail "status $status without hwmon devices"
        [ "$out" = "AppleSMC unavailable" ] || fail "unexpected output without hwmon devices"
    fi
    ;;
settings-not-a-file)
    # A pipe or a folder where the settings file belongs: the self-test ends at once and says the
    # settings cannot be kept, the application starts at once, and both leave it as it is.
    settings="$HOME/.config/com.quorvelle.utils.plist"
    mkdir -p "$HOME/.config"
    for kind in pipe folder; do
        rm -rf "$settings"
        if [ "$kind" = pipe ]; then mkfifo "$settings"; else mkdir "$settings"; fi
        out=$(timeout 10 "$app" --selftest 2>/dev/null); status=$?
        [ "$status" -eq 1 ] || fail "--selftest with a $kind at the settings path: exit status $status"
        echo "$out" | grep -q '^SELFTEST FAILED: .*UserDefaults' || fail "--selftest with a $kind at the settings path: $out"
        log=$(mktemp)
        XDG_RUNTIME_DIR=$(mktemp -d) QT_QPA_PLATFORM=offscreen timeout 20 "$app" 2>"$log" &
        started=""
        wait_until grep -q 'quorvelle.app: started' "$log" && started=1
        kill %% 2>/dev/null; wait
        [ -n "$started" ] || fail "the application did not start with a $kind at the settings path"
        grep -q "left alone\|not a regular file\|no regular file" "$log" || fail "no log line about the $kind"
        rm -f "$log"
        if [ "$kind" = pipe ]; then [ -p "$settings" ]; else [ -d "$settings" ]; fi || fail "the $kind was replaced"
        echo "a $kind at the settings path: started, left alone"
    done
    ;;
settings-read-only)
    # A settings folder that cannot be written: the self-test fails and names the settings check.
    config="$HOME/.config"
    mkdir -p "$config"
    if [ "$(id -u)" = 0 ]; then
        # Folder modes do not hold root back: a read-only mount of its own does.
        out=$(unshare -m sh -c 'mount --bind "$1" "$1" && mount -o remount,bind,ro "$1" && exec "$2" --selftest' \
            sh "$config" "$app" 2>/dev/null); status=$?
    else
        chmod 0555 "$config"
        out=$("$app" --selftest 2>/dev/null); status=$?
        chmod 0755 "$config"
    fi
    echo "$out"
    [ "$status" -eq 1 ] || fail "exit status $status"
    echo "$out" | grep -q '^SELFTEST FAILED: .*UserDefaults' || fail "the settings check is not named"
    ;;
settings-moved-aside)
    # The application runs with ten settings of the user; the file turns unparsable (a hand edit
    # gone wrong) and a second process that loads the settings first moves it aside: a command-line
    # mode, or another writer that then saves a key of its own. When the application has quit, the
    # file holds every setting again (and the writer's key) and the aside file the broken bytes.
    settings="$HOME/.config/com.quorvelle.utils.plist"
    for second in sensors writer; do
        rm -rf "$HOME/.config"
        mkdir -p "$HOME/.config"
        python3 -c 'import plistlib, sys
held = {"userSetting%d" % i: "value %d" % i for i in range(10)}
held["hasOnboarded"] = True
plistlib.dump(held, open(sys.argv[1], "wb"))' "$settings"
        log=$(mktemp)
        XDG_RUNTIME_DIR=$(mktemp -d) QT_QPA_PLATFORM=offscreen "$app" 2>"$log" &
        pid=$!
        wait_until grep -qs '<key>startupDidNotFinish</key>' "$settings" || { kill "$pid"; fail "the application did not save its start"; }
        printf '<?xml version="1.0"?>\n<plist version="1.0"><dict><key>half an ed' >"$settings"
        expected=""
        if [ "$second" = sensors ]; then
            QUORVELLE_SYSFS_ROOT="$fixtures/sensors-sysroot" "$app" --sensors >/dev/null 2>&1 || { kill "$pid"; fail "--sensors failed"; }
        else
            "$writer" "$settings" set writerKey fromTheWriter >/dev/null 2>&1 || { kill "$pid"; fail "the writer failed"; }
            expected=writerKey
        fi
        kill -TERM "$pid"
        wait "$pid"; status=$?
        [ "$status" -eq 0 ] || fail "the application ended with status $status"
        python3 -c 'import glob, plistlib, sys
path, extra = sys.argv[1], sys.argv[2:]
held = plistlib.load(open(path, "rb"))
missing = [k for k in ["userSetting%d" % i for i in range(10)] + ["hasOnboarded"] + extra if k not in held]
asides = glob.glob(path + ".corrupt-*")
print("after the quit: %d settings, %d missing, %d aside file(s)" % (len(held), len(missing), len(asides)))
sys.exit(1 if missing or len(asides) != 1 or not open(asides[0], "rb").read().endswith(b"half an ed") else 0)' \
            "$settings" $expected || { cat "$log"; fail "settings were lost with the $second as the second process"; }
        rm -f "$log"
    done
    ;;
unsafe-runtime)
    # Without a session runtime folder, a fallback folder that another user could have placed (here
    # a link) is refused: the application says why and ends before it starts anything.
    tmp=$(mktemp -d)
    ln -s /tmp "$tmp/quorvelle-runtime-$(id -u)"
    out=$(env -u XDG_RUNTIME_DIR TMPDIR="$tmp" QT_QPA_PLATFORM=offscreen "$app" 2>&1 >/dev/null); status=$?
    rm -rf "$tmp"
    echo "$out"
    [ "$status" -eq 1 ] || fail "exit status $status"
    echo "$out" | grep -q '^Quorvelle cannot start: ' || fail "no reason given"
    ;;
unavailable)
    for option in --uninstall --mouse-acceleration-cleanup --super-key-mapping-cleanup; do
        out=$("$app" "$option" 2>/dev/null); status=$?
        [ "$status" -eq 1 ] || fail "$option exited with $status"
        [ "$out" = "$option is not available in this build" ] || fail "$option printed: $out"
    done
    echo "unavailable modes fail honestly"
    ;;
esac
exit 0
