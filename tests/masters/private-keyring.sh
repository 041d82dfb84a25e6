#!/bin/sh
# Runs a test inside the private D-Bus session that dbus-run-session started,
# with an unlocked gnome-keyring whose files live in a throw-away home, so the
# user's own keyring is never read or written.
set -eu

home=$(mktemp -d)
trap 'rm -rf "$home"' EXIT
export HOME="$home"
export XDG_DATA_HOME="$home/data" XDG_CONFIG_HOME="$home/config" XDG_CACHE_HOME="$home/cache"
export XDG_RUNTIME_DIR="$home/run"
mkdir -p "$XDG_DATA_HOME" "$XDG_CONFIG_HOME" "$XDG_CACHE_HOME" "$XDG_RUNTIME_DIR"
chmod 700 "$XDG_RUNTIME_DIR"
unset DISPLAY WAYLAND_DISPLAY

# A throw-away login keyring, created unlocked (an empty password creates
# none) and made the default collection, so storing never needs a prompt.
mkdir -p "$XDG_DATA_HOME/keyrings"
printf 'login' >"$XDG_DATA_HOME/keyrings/default"
printf 'test' | gnome-keyring-daemon --unlock --components=secrets >/dev/null

# The daemon claims the Secret Service name a moment after it forks. A test
# that asked before would have the bus start another daemon, with the bus's
# own home and a locked keyring, so wait for the name first.
owned() {
    dbus-send --session --print-reply --dest=org.freedesktop.DBus /org/freedesktop/DBus \
        org.freedesktop.DBus.NameHasOwner string:org.freedesktop.secrets 2>/dev/null |
        grep -q 'boolean true'
}
tries=0
until owned; do
    tries=$((tries + 1))
    if [ "$tries" -ge 100 ]; then
        echo "the private Secret Service did not start" >&2
        exit 1
    fi
    sleep 0.05
done

export MORVAINT_PRIVATE_KEYRING=1
"$@"
