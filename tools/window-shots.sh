#!/usr/bin/env bash
# Starts the program the way a new user would — the built program, a fresh
# settings folder, a virtual X display — and saves what the screen shows,
# grabbed from outside the program: every tab, the keys page, and the page
# each demo launch value opens.
#   tools/window-shots.sh [output directory]        (make window-shots)
set -euo pipefail
cd "$(dirname "$0")/.."
out=$(realpath -m "${1:-build/window-shots}")
mkdir -p "$out"

if [ -z "${MORVAINT_SHOTS_INSIDE:-}" ]; then
    export MORVAINT_SHOTS_INSIDE=1
    exec xvfb-run -a -s "-screen 0 1280x960x24" "$0" "$out"
fi

program=$PWD/build/dev/src/ui/shell/morvaint
grab=$PWD/build/dev/tools/grabscreen/grabscreen
home=$(mktemp -d)
trap 'rm -rf "$home"' EXIT
export HOME=$home XDG_CONFIG_HOME=$home/config XDG_RUNTIME_DIR=$home/runtime
mkdir -p "$XDG_RUNTIME_DIR" && chmod 700 "$XDG_RUNTIME_DIR"

pid=
window=
start() {
    "$program" "$@" >/dev/null 2>&1 &
    pid=$!
    window=$(xdotool search --sync --onlyvisible --name '^Morvaint$' | head -n 1)
    sleep 2
}
stop() {
    kill "$pid" 2>/dev/null || true
    wait "$pid" 2>/dev/null || true
}
shot() {
    sleep 1
    "$grab" "$out/$1.png"
    echo "$out/$1.png"
}
# Clicks a point given relative to the window's top left corner.
click() {
    eval "$(xdotool getwindowgeometry --shell "$window")"
    xdotool mousemove $((X + $1)) $((Y + $2)) click 1
}
# The tab bar sits under the menu bar, its five tabs centred, 100 apart.
tab() {
    eval "$(xdotool getwindowgeometry --shell "$window")"
    click $((WIDTH / 2 + ($1 - 2) * 100)) 46
}

start
shot journey
for name in play practice meditate settings; do
    case $name in play) tab 1 ;; practice) tab 2 ;; meditate) tab 3 ;; settings) tab 4 ;; esac
    shot "$name"
done
# "Masters and AI keys", the first row of the settings' master section.
click 550 736
shot keys
stop

for value in stage lesson exercise game breath; do
    start -demoScreen "$value"
    shot "demo-$value"
    stop
done
