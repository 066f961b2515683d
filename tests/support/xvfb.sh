# SPDX-FileCopyrightText: 2026 The Vantrelle developers
# SPDX-License-Identifier: GPL-3.0-or-later
# Sourced by the scripts that play in a real window. start_xvfb WORK starts Xvfb on a display
# it picks itself, sets xvfb_pid, DISPLAY, QT_QPA_PLATFORM and XDG_RUNTIME_DIR (in WORK), and
# exits 77 (skipped) when no X server can be started here. The caller kills xvfb_pid.
start_xvfb() {
    local work=$1 attempt
    # A server that has named its display but takes no client (seen once with three started
    # side by side) is replaced by a fresh one.
    for attempt in 1 2 3; do
        try_xvfb "$work" && break
        kill "$xvfb_pid" 2>/dev/null || true
        if [[ $attempt == 3 ]]; then
            echo "SKIPPED: Xvfb named display $DISPLAY but takes no client:"
            cat "$work/xvfb.log"
            exit 77
        fi
    done
    unset WAYLAND_DISPLAY
    export QT_QPA_PLATFORM=xcb
    export XDG_RUNTIME_DIR=$work/runtime
    mkdir -m 700 "$XDG_RUNTIME_DIR"
}

# One server: true once a client has connected to it.
try_xvfb() {
    local work=$1
    rm -f "$work/display"
    # Xvfb writes the display's number once it accepts clients.
    Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp 3>"$work/display" 2>"$work/xvfb.log" &
    xvfb_pid=$!
    for _ in $(seq 100); do
        [[ -s $work/display ]] && break
        if ! kill -0 "$xvfb_pid" 2>/dev/null; then
            echo "SKIPPED: Xvfb cannot start here:"
            cat "$work/xvfb.log"
            exit 77
        fi
        sleep 0.2
    done
    if [[ ! -s $work/display ]]; then
        echo "SKIPPED: Xvfb did not come up"
        exit 77
    fi
    export DISPLAY=":$(cat "$work/display")"
    for _ in $(seq 50); do
        xdotool getdisplaygeometry >/dev/null 2>&1 && return 0
        sleep 0.1
    done
    return 1
}
