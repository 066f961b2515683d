#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Vantrelle developers
# SPDX-License-Identifier: GPL-3.0-or-later
# Runs a command in a private desktop session: an X server (Xvfb), its own session bus and the
# accessibility bus, with Qt's AT-SPI bridge switched on, as a screen reader would find it.
# Exits 77 (skipped) when the session cannot be set up here.
#   session.sh COMMAND [ARGUMENTS...]
set -euo pipefail
source "$(dirname "$0")/../support/xvfb.sh"
readonly skipped=77

if [[ -z ${VANTRELLE_SESSION:-} ]]; then
    for tool in dbus-run-session dbus-send Xvfb; do
        if ! command -v "$tool" >/dev/null; then
            echo "SKIPPED: $tool is not installed (Debian packages dbus-bin, xvfb)"
            exit $skipped
        fi
    done
    if [[ ! -x /usr/libexec/at-spi-bus-launcher ]]; then
        echo "SKIPPED: the accessibility bus is not installed (Debian package at-spi2-core)"
        exit $skipped
    fi
    if ! dbus-run-session -- true >/dev/null 2>&1; then
        echo "SKIPPED: no session bus can be started here"
        exit $skipped
    fi

    work=$(mktemp -d)
    xvfb_pid=""
    cleanup() {
        if [[ -n $xvfb_pid ]]; then kill "$xvfb_pid" 2>/dev/null || true; fi
        rm -rf "$work"
    }
    trap cleanup EXIT
    # Display and runtime folder first: the bus daemon hands them to the accessibility bus it
    # starts, whose socket then lies in this session's own folder.
    start_xvfb "$work"
    status=0
    VANTRELLE_SESSION=1 dbus-run-session -- bash "$0" "$@" || status=$?
    exit $status
fi

# Asking for its address starts the accessibility bus now, so the bridge finds it at once.
bus_up() {
    dbus-send --session --print-reply --dest=org.a11y.Bus /org/a11y/bus org.a11y.Bus.GetAddress \
        >/dev/null 2>&1
}
for _ in $(seq 50); do
    bus_up && break
    sleep 0.1
done
if ! bus_up; then
    echo "SKIPPED: the accessibility bus does not come up"
    exit $skipped
fi

export QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1
"$@"
