#!/usr/bin/env bash
# Starts the real application on the test display with the link cleaner installed and on. A link
# that xclip copies is read back clean, as text and as a link list, from the application within
# 1.5 s; a copy whose owner marks it as a password manager's stays untouched; a rule switched off
# in the settings file applies to the next copies.
#   clean-copied-links.sh <quorvelle executable> <clipboard-owner executable> <settings-writer executable>
set -euo pipefail
app=$1
owner=$2
writer=$3

if [ "${QUORVELLE_TEST_DESKTOP:-}" != 1 ]; then
    echo "not inside scripts/with-desktop: refusing to use this display's clipboard"
    exit 77
fi
command -v xclip >/dev/null || { echo "xclip is missing"; exit 1; }

unset QT_QPA_PLATFORM QUORVELLE_PLATFORM XDG_CONFIG_HOME XDG_DATA_HOME XDG_CACHE_HOME XDG_STATE_HOME
HOME=$(mktemp -d)
XDG_RUNTIME_DIR=$(mktemp -d)
chmod 0700 "$XDG_RUNTIME_DIR"
export HOME XDG_RUNTIME_DIR
settings="$HOME/.config/com.quorvelle.utils.plist"
mkdir -p "$HOME/.config"
python3 -c 'import plistlib, sys
plistlib.dump({"hasOnboarded": True, "featureAvailable.urlCleaner": True, "urlCleanerEnabled": True}, open(sys.argv[1], "wb"))' \
    "$settings"

ownerPid=
cleanup() {
    [ -n "$ownerPid" ] && kill "$ownerPid" 2>/dev/null
    kill "$pid" 2>/dev/null || true
    rm -rf "$HOME" "$XDG_RUNTIME_DIR"
}
"$app" 2>"$XDG_RUNTIME_DIR/stderr.log" &
pid=$!
trap cleanup EXIT

now_ms() { echo $(($(date +%s%N) / 1000000)); }
copy() { printf %s "$1" | xclip -selection clipboard -i; }
paste_as() { xclip -selection clipboard -o -t "$1" 2>/dev/null || true; }

# Copies $1 and waits at most $3 ms for the clipboard's text to read $2; prints the time it took.
copy_and_expect() {
    local start deadline
    start=$(now_ms)
    deadline=$((start + $3))
    copy "$1"
    while [ "$(now_ms)" -le "$deadline" ]; do
        if [ "$(paste_as UTF8_STRING)" = "$2" ]; then
            echo "$(($(now_ms) - start)) ms"
            return 0
        fi
        kill -0 "$pid" 2>/dev/null || { echo "the application ended" >&2; cat "$XDG_RUNTIME_DIR/stderr.log" >&2; exit 1; }
        sleep 0.05
    done
    echo "the clipboard reads '$(paste_as UTF8_STRING)' instead of '$2'"
    return 1
}

# Until cleaning has started (the application starts and takes the clipboard's state first), the
# probe copies are left alone; one is cleaned once it runs.
started=
for _ in $(seq 1 20); do
    kill -0 "$pid" 2>/dev/null || { echo "the application ended"; cat "$XDG_RUNTIME_DIR/stderr.log"; exit 1; }
    if copy_and_expect "https://example.com/start?utm_source=probe" "https://example.com/start" 1000 >/dev/null; then
        started=1
        break
    fi
done
[ -n "$started" ] || { echo "the application never cleaned a copied link"; cat "$XDG_RUNTIME_DIR/stderr.log"; exit 1; }

tracked='https://shop.example.com/item/42?color=red&utm_source=news&utm_medium=mail&q=a%26b&fbclid=XYZ#specs'
clean='https://shop.example.com/item/42?color=red&q=a%26b#specs'
took=$(copy_and_expect "$tracked" "$clean" 1500) || { echo "$took"; exit 1; }
echo "cleaned in $took"
[ "$(paste_as text/uri-list | tr -d '\r')" = "$clean" ] || { echo "the link list reads '$(paste_as text/uri-list)'"; exit 1; }

# A password manager's copy, marked as such, is never replaced.
secret='https://bank.example.com/reset?token=abc&utm_source=mail'
exec 3< <("$owner" "UTF8_STRING=$secret" "x-kde-passwordManagerHint=secret")
ownerPid=$!
read -r -t 10 line <&3 && [ "$line" = owning ] || { echo "the owner helper did not take the clipboard"; exit 1; }
# Three poll intervals and more: it is still theirs.
end=$(($(now_ms) + 3000))
while [ "$(now_ms)" -le "$end" ]; do
    [ "$(paste_as UTF8_STRING)" = "$secret" ] || { echo "the concealed copy was replaced"; exit 1; }
    kill -0 "$ownerPid" 2>/dev/null || { echo "the owner helper lost the clipboard"; exit 1; }
    sleep 0.1
done
kill "$ownerPid"
ownerPid=

# Switched off for all sites in the settings, fbclid stays; utm_ names still go.
"$writer" "$settings" set urlCleanerDisabledParameters '|fbclid' >/dev/null || { echo "the settings could not be written"; exit 1; }
kept='https://shop.example.com/item/42?color=red&q=a%26b&fbclid=XYZ#specs'
for _ in $(seq 1 10); do
    if took=$(copy_and_expect "$tracked" "$kept" 1500); then
        echo "the switched-off rule applied in $took"
        exit 0
    fi
done
echo "the rule switched off in the settings did not apply"
exit 1
