#!/bin/sh
# Builds the release program and its probe, then measures start-up and the
# main thread's stalls. Uses Xvfb when no display is set.
#   tools/uiprobe/probe.sh [runs] [moves]
set -e
cd "$(dirname "$0")/../.."
cmake --preset release >/dev/null
cmake --build --preset release --target uiprobe morvaint
probe=./build/release/tools/uiprobe/uiprobe
run() {
    if [ -n "$DISPLAY" ] || [ -n "$WAYLAND_DISPLAY" ]; then
        "$@"
    else
        xvfb-run -a -s "-screen 0 1280x960x24" "$@"
    fi
}
run "$probe" startup "${1:-5}"
run "$probe" stalls "${2:-4}"
