#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Vantrelle developers
# SPDX-License-Identifier: GPL-3.0-or-later
# Plays in a real window under Xvfb, from the keyboard only, and judges from screenshots,
# with the program started outside its data folder and given it on the command line:
#   Return presses Start: a photo appears; 1 and Return answer: a verdict appears;
#   F10 and the arrows choose 10 proposals, Ctrl+N starts a new quiz: the photo area is empty;
#   Return, Tab to the list, F4, Down and Return choose from the list without answering;
#   Return answers: a verdict appears; F1 shows the help and Return closes only the help;
#   Ctrl+Q ends the program.
# Exits 77 (skipped) when no X server can be started here.
#   smoke.sh PROGRAM DATA_DIR
set -euo pipefail
source "$(dirname "$0")/../support/xvfb.sh"
program=$(realpath "$1")
data=$(realpath "$2")
readonly skipped=77 client_height=482

for tool in Xvfb xdotool import convert; do
    if ! command -v "$tool" >/dev/null; then
        echo "SKIPPED: $tool is not installed (Debian packages xvfb, xdotool, imagemagick)"
        exit $skipped
    fi
done

work=$(mktemp -d)
xvfb_pid="" program_pid=""
cleanup() {
    if [[ -n $program_pid ]]; then kill "$program_pid" 2>/dev/null || true; fi
    if [[ -n $xvfb_pid ]]; then kill "$xvfb_pid" 2>/dev/null || true; fi
    rm -rf "$work"
}
trap cleanup EXIT

start_xvfb "$work"

fail() {
    echo "FAILED: $*"
    exit 1
}

# Polls a condition for up to 30 seconds: the program is given time, not raced.
wait_for() {
    for _ in $(seq 150); do
        "$@" && return 0
        sleep 0.2
    done
    return 1
}

# Started elsewhere, on the data folder named on its command line.
(cd "$work" && exec "$program" "$data") &
program_pid=$!

window_found() {
    if ! kill -0 "$program_pid" 2>/dev/null; then
        echo "the program ended before its window appeared; the X server said:"
        cat "$work/xvfb.log"
        fail "no window titled Vantrelle appeared"
    fi
    window=$(xdotool search --onlyvisible --name '^Vantrelle$' 2>/dev/null | head -n 1)
    [[ -n $window ]]
}
wait_for window_found || fail "no window titled Vantrelle appeared"
xdotool windowfocus "$window"
eval "$(xdotool getwindowgeometry --shell "$window")"
menu_height=$((HEIGHT - client_height))

# Grey-level spread of a rectangle of the window's client area, as the screen shows it (with
# the drop-down list's own window over it): 0 for an empty, even area.
spread() { # width height left top
    import -window root "$work/shot.png"
    convert "$work/shot.png" -crop "$1x$2+$((X + $3))+$((Y + menu_height + $4))" +repage \
        -colorspace Gray -format '%[fx:standard_deviation]' info:
}
shows_something() { # width height left top
    awk -v s="$(spread "$@")" 'BEGIN { exit !(s > 0.01) }'
}
photo=(400 300 10 10)
verdict=(316 19 430 158) # inside the frame of the verdict box
below_list=(316 100 14 366) # empty unless the drop-down list is open

focused() { [[ $(xdotool getwindowfocus 2>/dev/null) == "$window" ]]; }
wait_for focused || fail "the window did not take the keyboard focus"
shows_something "${photo[@]}" && fail "the photo area shows something before Start"
xdotool key Return
wait_for shows_something "${photo[@]}" || fail "no photo after Return pressed Start"
echo "photo shown, grey spread $(spread "${photo[@]}")"

shows_something "${verdict[@]}" && fail "a verdict shows before an answer"
xdotool key 1 Return
wait_for shows_something "${verdict[@]}" || fail "no verdict after 1 and Return"
echo "verdict shown"

xdotool key F10 Right Down Down Right Down Return # Options > Answer proposals > 10 responses
xdotool key ctrl+n
photo_empty() { ! shows_something "${photo[@]}"; }
wait_for photo_empty || fail "Ctrl+N did not start a new quiz"
xdotool key Return
wait_for shows_something "${photo[@]}" || fail "no photo in the quiz with 10 proposals"
xdotool key Tab F4
wait_for shows_something "${below_list[@]}" || fail "Tab and F4 did not open the drop-down list"
xdotool key Down Return
list_closed() { ! shows_something "${below_list[@]}"; }
wait_for list_closed || fail "Return did not close the drop-down list"
# Give a wrongly pressed Start time to show its verdict before looking.
sleep 1
shows_something "${verdict[@]}" && fail "Return in the open list answered as well"
xdotool key Return
wait_for shows_something "${verdict[@]}" || fail "no verdict after choosing from the list"
echo "answered from the drop-down list"

xdotool key F1
help_open() { xdotool search --onlyvisible --name '^"Vantrelle Help"$' >/dev/null 2>&1; }
wait_for help_open || fail "F1 did not show the help"
xdotool key Return
help_closed() { ! help_open; }
wait_for help_closed || fail "Return did not close the help"
# Pressed as well, Question would clear the verdict.
sleep 1
shows_something "${verdict[@]}" || fail "Return on the help went on to the window"
echo "help shown and closed"
# Without a window manager nobody hands the focus back from the closed message.
xdotool windowfocus "$window"
wait_for focused || fail "the window did not take the keyboard focus back"

xdotool key ctrl+q
program_exited() { ! kill -0 "$program_pid" 2>/dev/null; }
wait_for program_exited || fail "Ctrl+Q did not end the program"
status=0
wait "$program_pid" || status=$?
program_pid=""
[[ $status -eq 0 ]] || fail "the program ended with status $status"
echo "closed by Ctrl+Q"
