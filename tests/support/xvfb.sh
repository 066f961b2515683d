# Sourced by the scripts that play in a real window. start_xvfb WORK starts Xvfb on a display
# it picks itself, sets xvfb_pid, DISPLAY, QT_QPA_PLATFORM and XDG_RUNTIME_DIR (in WORK), and
# exits 77 (skipped) when no X server can be started here. The caller kills xvfb_pid.
start_xvfb() {
    local work=$1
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
    unset WAYLAND_DISPLAY
    export QT_QPA_PLATFORM=xcb
    export XDG_RUNTIME_DIR=$work/runtime
    mkdir -m 700 "$XDG_RUNTIME_DIR"
}
