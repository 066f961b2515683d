# SPDX-FileCopyrightText: 2026 The Vantrelle developers
# SPDX-License-Identifier: GPL-3.0-or-later
"""Plays a question and a verdict in the real window and reads what a screen reader reads:
the AT-SPI tree of the program and its description-changed events.
   atspi_check.py PROGRAM DATA_DIR
Exits 1 with FAILED and the reason when something is not as a screen reader needs it."""

import os
import subprocess
import sys
import time

import pyatspi
from gi.repository import Atspi, GLib

TURN = "This player's turn"
READ_ONLY_BOXES = ["Player 1 score", "Player 2 score", "Slide", "Verdict", "Right answer"]


def fail(reason):
    print("FAILED: " + reason)
    sys.exit(1)


def pump(seconds):
    end = time.monotonic() + seconds
    context = GLib.MainContext.default()
    while time.monotonic() < end:
        while context.iteration(False):
            pass
        time.sleep(0.01)


def wait_for(condition, seconds=20):
    end = time.monotonic() + seconds
    context = GLib.MainContext.default()
    while time.monotonic() < end:
        while context.iteration(False):
            pass
        value = condition()
        if value:
            return value
        time.sleep(0.02)
    return None


def walk(node):
    yield node
    for i in range(node.get_child_count()):
        child = node.get_child_at_index(i)
        if child is not None:
            yield from walk(child)


def find(root, role, name):
    for node in walk(root):
        if node.get_role() == role and node.get_name() == name:
            return node
    return None


def description(node):
    # Qt's bridge sends the object, not the text, as the event's value, which the client's
    # cache takes for the new description: read the text from the program itself.
    node.clear_cache()
    return node.get_description()


def states(node):
    return node.get_state_set()


def text_of(node):
    return Atspi.Text.get_text(node, 0, Atspi.Text.get_character_count(node))


def press(node):
    for i in range(node.get_n_actions()):
        if node.get_action_name(i) in ("Press", "press", "click", "Toggle", "toggle"):
            node.do_action(i)
            return
    node.do_action(0)


class Descriptions:
    """Every description-changed event, with the object it came from and the new text."""

    def __init__(self):
        self.events = []
        self.listener = Atspi.EventListener.new(self.seen)
        self.listener.register("object:property-change:accessible-description")

    def seen(self, event):
        self.events.append((event.source, description(event.source)))

    def next_for(self, node, seconds=20, text_wanted=None):
        def found():
            for i, (source, text) in enumerate(self.events):
                if source == node and text_wanted in (None, text):
                    del self.events[: i + 1]
                    return (text,)
            return None

        got = wait_for(found, seconds)
        return None if got is None else got[0]


def proposals(root):
    """The visible answer buttons in answer order (down the left column, then the right)."""
    buttons = []
    for node in walk(root):
        if node.get_role() == pyatspi.ROLE_RADIO_BUTTON and states(node).contains(
            pyatspi.STATE_SHOWING
        ):
            extents = node.get_extents(Atspi.CoordType.WINDOW)
            buttons.append((extents.x, extents.y, node))
    buttons.sort(key=lambda b: (b[0], b[1]))
    return [b[2] for b in buttons]


def main():
    program, data = os.path.abspath(sys.argv[1]), sys.argv[2]
    process = subprocess.Popen([program], cwd=data)
    try:
        check(process)
    finally:
        process.terminate()
        process.wait(10)
    print("the proposals, the verdicts and the turn are told; the read-only boxes are read-only")


def check(process):
    desktop = Atspi.get_desktop(0)

    def application():
        for i in range(desktop.get_child_count()):
            app = desktop.get_child_at_index(i)
            if app is not None and app.get_process_id() == process.pid:
                return app
        return None

    app = wait_for(application)
    if app is None:
        fail("the program does not appear in the AT-SPI tree")
    start = wait_for(lambda: find(app, pyatspi.ROLE_PUSH_BUTTON, "Start"))
    if start is None:
        fail("no push button named Start in the tree")
    name1 = find(app, pyatspi.ROLE_TEXT, "Player 1 name") or find(
        app, pyatspi.ROLE_ENTRY, "Player 1 name"
    )
    if name1 is None or description(name1) != TURN:
        fail("the first player's name box does not say it is that player's turn")

    for name in READ_ONLY_BOXES:
        box = next((n for n in walk(app) if n.get_name() == name), None)
        if box is None:
            fail("no box named " + name)
        if not states(box).contains(pyatspi.STATE_READ_ONLY):
            fail(name + " does not report the read-only state")
        if states(box).contains(pyatspi.STATE_EDITABLE):
            fail(name + " reports the editable state")
        if "EditableText" in box.get_interfaces():
            fail(name + " offers the editable-text interface")
        if "Text" not in box.get_interfaces():
            fail(name + " offers no text interface")

    # The window takes the focus as a desktop would give it; Start is its first tab stop.
    subprocess.run(["xdotool", "search", "--sync", "--onlyvisible", "--name", "^Vantrelle$",
                    "windowfocus"], check=False, stdout=subprocess.DEVNULL,
                   stderr=subprocess.DEVNULL, timeout=30)
    if not wait_for(lambda: states(start).contains(pyatspi.STATE_FOCUSED)):
        fail("Start does not have the focus")

    descriptions = Descriptions()
    press(start)
    told = descriptions.next_for(start)
    if told is None:
        fail("no description-changed event from Start when the question was asked")
    buttons = proposals(app)
    expected = "Proposals: " + "; ".join(
        "%d: %s" % (i + 1, b.get_name()[1:]) for i, b in enumerate(buttons)
    )
    if told != expected or not wait_for(lambda: description(start) == expected):
        fail("Start describes %r, not the proposals %r" % (told, expected))
    if not states(start).contains(pyatspi.STATE_FOCUSED):
        fail("Start lost the focus to the question")

    chosen = buttons[0]
    press(chosen)
    wait_for(lambda: states(chosen).contains(pyatspi.STATE_CHECKED))
    press(start)
    told = descriptions.next_for(start)
    if told is None:
        fail("no description-changed event from Start when the answer was judged")
    verdict = text_of(next(n for n in walk(app) if n.get_name() == "Verdict"))
    right_box = text_of(next(n for n in walk(app) if n.get_name() == "Right answer"))
    right = right_box[len("Correct: "):] if right_box else chosen.get_name()[1:]
    expected = verdict + " Correct: " + right
    if not verdict.startswith("This answer is") or told != expected:
        fail("Start describes %r after the verdict, not %r" % (told, expected))
    print("question told: " + told)

    # Two players: after the first answer the turn is the second player's.
    two = find(app, pyatspi.ROLE_CHECK_MENU_ITEM, "2 players") or find(
        app, pyatspi.ROLE_MENU_ITEM, "2 players"
    )
    if two is None:
        fail("no menu item 2 players")
    press(two)
    # New quiz, which the choice performs, clears what Start said of the last verdict.
    if descriptions.next_for(start, text_wanted="") is None:
        fail("choosing two players did not start a new quiz")
    name2 = next((n for n in walk(app) if n.get_name() == "Player 2 name"), None)
    if not wait_for(lambda: states(name2).contains(pyatspi.STATE_SENSITIVE)):
        fail("the second player's name box stays disabled")
    press(start)
    if descriptions.next_for(start) is None:
        fail("no proposals told in a two-player quiz")
    press(proposals(app)[1])
    press(start)
    told = descriptions.next_for(name2, text_wanted=TURN)
    if told != TURN or not wait_for(lambda: description(name2) == TURN):
        fail("the second player's name box says %r, not that it is that player's turn" % told)
    if not wait_for(lambda: description(name1) == ""):
        fail("the first player's name box still says it is that player's turn")


main()
