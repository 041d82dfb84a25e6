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

export MORVAINT_PRIVATE_KEYRING=1
"$@"
