#!/usr/bin/python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""The window as a screen reader meets it: through AT-SPI, on a real X server.

Runs inside with_accessibility_bus.py, which gives it an X server, a session bus and
an accessibility bus of its own. Each test starts the program afresh
(LOGIC_FUNCTIONS_PROGRAM) and stops it by its process id.
"""

import os
import subprocess
import sys
import time
import unittest
import warnings

import gi

gi.require_version("Atspi", "2.0")
from gi.repository import Atspi, GLib  # noqa: E402

warnings.filterwarnings("ignore", category=DeprecationWarning)  # pyatspi's calls of older Atspi names
import pyatspi  # noqa: E402

PROGRAM = os.environ["LOGIC_FUNCTIONS_PROGRAM"]
TIMEOUT = int(os.environ["PATIENCE_SECONDS"])  # for one step of the program; CTest sets it
PRINT_STACKS = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "support", "print_stacks.sh")

# What a screen reader listens to. Qt sends only the events someone listens
# for, and learns of listeners as it starts, so they are registered first.
EVENTS = ("focus:", "object:state-changed:focused", "object:state-changed:showing")


def pump(seconds=0.0):
    """Lets the bus deliver what it has, for at least the given time."""
    context = GLib.MainContext.default()
    end = time.monotonic() + seconds
    while True:
        while context.iteration(False):
            pass
        if time.monotonic() >= end:
            return
        time.sleep(0.01)


# The program that the test is waiting on, while it runs.
running = None


def print_stacks(process):
    """The program's threads' stacks, for a test that gives up waiting on it."""
    if process is not None and process.poll() is None:
        sys.stdout.flush()
        sys.stderr.flush()
        subprocess.run([PRINT_STACKS, str(process.pid)], stdout=sys.stderr, check=False)


def wait_until(condition, what):
    deadline = time.monotonic() + TIMEOUT
    while time.monotonic() < deadline:
        pump()
        result = condition()
        if result:
            return result
        time.sleep(0.02)
    print_stacks(running)
    raise AssertionError("timed out waiting for " + what)


def has_state(accessible, state):
    return accessible.getState().contains(state)


def xdotool(*arguments):
    subprocess.run(["xdotool", *arguments], check=True)


def screenshot(extents):
    """The screen's pixels inside the rectangle, as raw RGB bytes.

    Read from the X server's file (XVFB_SCREEN), not over X: a screenshot through the
    server grabs it, and the program waits meanwhile."""
    geometry = f"{extents.width}x{extents.height}+{extents.x}+{extents.y}"
    return subprocess.run(["convert", "xwd:" + os.environ["XVFB_SCREEN"], "-crop", geometry, "+repage", "rgb:-"],
                          check=True, capture_output=True).stdout


class Window:
    """The program, started for one test, and its tree of accessible objects."""

    def __init__(self):
        global running
        env = dict(os.environ, QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1", QT_QPA_PLATFORM="xcb")
        self.process = running = subprocess.Popen([PROGRAM], env=env)
        try:
            self.application = wait_until(self._find_application, "the program on the accessibility bus")
            self.frame = wait_until(lambda: self.application[0] if self.application.childCount else None,
                                    "the window")
            wait_until(lambda: has_state(self.frame, pyatspi.STATE_SHOWING), "the window to show")
        except BaseException:
            self.close()  # tearDown does not run when setUp fails
            raise

    def _find_application(self):
        for application in pyatspi.Registry.getDesktop(0):
            if application is not None and application.get_process_id() == self.process.pid:
                return application
        return None

    def close(self):
        self.process.terminate()
        try:
            self.process.wait(TIMEOUT)
        except subprocess.TimeoutExpired:
            print_stacks(self.process)
            self.process.kill()
            self.process.wait()

    def control(self, name, role=None):
        found = pyatspi.findDescendant(
            self.frame, lambda a: a.name == name and (role is None or a.getRole() == role))
        if found is None:
            raise AssertionError(f"no control named {name!r}")
        return found

    def list(self, letter):
        return self.control("Стойност на " + letter, pyatspi.ROLE_LIST)

    def press(self, name):
        """The control's own action: press for buttons, check for options."""
        control = self.control(name)
        control.queryAction().doAction(0)
        pump()

    def focus_by_keyboard(self):
        """Gives the window the X server's input focus, as a click on its title would."""
        window = subprocess.run(["xdotool", "search", "--onlyvisible", "--pid", str(self.process.pid)],
                                check=True, capture_output=True, text=True).stdout.split()[0]
        xdotool("windowfocus", "--sync", window)
        wait_until(lambda: has_state(self.frame, pyatspi.STATE_ACTIVE), "the window to become active")

    def report(self):
        text = self.control("Резултат от пресмятането").queryText()
        return text.getText(0, -1)


def focused_objects(root):
    found = []
    if has_state(root, pyatspi.STATE_FOCUSED):
        found.append(root)
    for child in root:
        found.extend(focused_objects(child))
    return found


class Form1AtspiTest(unittest.TestCase):
    def setUp(self):
        self.events = []
        pyatspi.Registry.registerEventListener(self.events.append, *EVENTS)
        self.window = Window()

    def tearDown(self):
        self.window.close()
        pyatspi.Registry.deregisterEventListener(self.events.append, *EVENTS)

    def wait_for_event(self, matches, what):
        return wait_until(lambda: next((e for e in self.events if matches(e)), None), what)

    def test_read_only_boxes_refuse_editable_text(self):
        self.window.press("Сметни")  # both boxes hold text
        wait_until(self.window.report, "a report")
        for name in ("Задание на проекта", "Резултат от пресмятането"):
            with self.subTest(box=name):
                box = self.window.control(name)
                text = box.queryText()
                before = text.getText(0, -1)
                # Straight to the bus, as a tool would that does not ask first.
                # Qt's bridge answers every write with success, so only the
                # text itself tells.
                for write in (lambda: Atspi.EditableText.insert_text(box, 0, "x", 1),
                              lambda: Atspi.EditableText.delete_text(box, 0, 5),
                              lambda: Atspi.EditableText.set_text_contents(box, "x")):
                    try:
                        write()
                    except GLib.Error:
                        pass  # refused outright
                    pump(0.1)
                    self.assertEqual(text.getText(0, -1), before)
                self.assertNotIn("EditableText", box.get_interfaces())
                self.assertFalse(has_state(box, pyatspi.STATE_EDITABLE))

        # Still readable, and selectable, through the Text interface.
        assignment = self.window.control("Задание на проекта").queryText()
        self.assertTrue(assignment.getText(0, -1).startswith("Да се създаде проект"))
        self.assertTrue(assignment.setSelection(0, 3, 9))
        pump()
        self.assertEqual(tuple(assignment.getSelection(0)), (3, 9))

    def test_selection_through_atspi_is_what_the_list_shows(self):
        # Each list is set to "1" once by the mouse wheel, for the pixels to
        # compare with, and once through the accessibility bus.
        routes = {
            "A": lambda lst: lst.queryTable().addRowSelection(1),
            "B": lambda lst: lst[1].queryAction().doAction(0),  # the item's Toggle
        }
        for letter, select_one in routes.items():
            with self.subTest(list=letter, route="Table.addRowSelection" if letter == "A" else "Toggle"):
                lst = self.window.list(letter)
                extents = lst.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
                showing_zero = screenshot(extents)

                middle = (extents.x + extents.width // 3, extents.y + extents.height // 2)
                xdotool("mousemove", str(middle[0]), str(middle[1]), "click", "5", "mousemove", "0", "0")
                wait_until(lambda: has_state(lst[1], pyatspi.STATE_SELECTED), "the wheel to select 1")
                chosen_by_mouse = wait_until(lambda: self.stable_screenshot(extents, showing_zero),
                                             "the list to show 1")

                self.window.press("Чисти")
                wait_until(lambda: screenshot(extents) == showing_zero, "the list to show 0 again")

                select_one(lst)
                wait_until(lambda: has_state(lst[1], pyatspi.STATE_SELECTED), "the bus to select 1")
                wait_until(lambda: screenshot(extents) == chosen_by_mouse, "the list to show what the mouse chose")
                self.assertTrue(has_state(lst[1], pyatspi.STATE_SHOWING))
                self.assertFalse(has_state(lst[0], pyatspi.STATE_SHOWING))
                self.assertFalse(has_state(lst[0], pyatspi.STATE_SELECTED))

                # Toggling the chosen value does not take it away.
                lst[1].queryAction().doAction(0)
                pump(0.2)
                self.assertTrue(has_state(lst[1], pyatspi.STATE_SELECTED))
                self.assertEqual(lst.queryTable().nSelectedRows, 1)

    def stable_screenshot(self, extents, other_than):
        first = screenshot(extents)
        pump(0.1)
        return first if first != other_than and screenshot(extents) == first else None

    def test_only_what_is_on_screen_shows_and_one_control_has_the_focus(self):
        self.window.focus_by_keyboard()
        self.assertEqual((self.window.frame.getRole(), self.window.frame.name),
                         (pyatspi.ROLE_FRAME, "Логически функции и таблици на истинност"))
        showing = {letter: [has_state(item, pyatspi.STATE_SHOWING) for item in self.window.list(letter)]
                   for letter in "ABC"}
        self.assertEqual(showing, {"A": [True, False], "B": [True, False], "C": [False, False]})
        for item in self.window.list("C"):
            self.assertFalse(has_state(item, pyatspi.STATE_VISIBLE))
            extents = item.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
            self.assertEqual((extents.width, extents.height), (0, 0))  # not over the buttons below
        self.assertEqual([a.name for a in focused_objects(self.window.frame)], ["Задание на проекта"])

        self.window.press("3")
        wait_until(lambda: has_state(self.window.list("C")[0], pyatspi.STATE_SHOWING), "the C list to show")
        self.assertFalse(has_state(self.window.list("C")[1], pyatspi.STATE_SHOWING))

        self.window.list("B").queryComponent().grabFocus()
        wait_until(lambda: has_state(self.window.list("B"), pyatspi.STATE_FOCUSED), "the focus on the B list")
        focused = focused_objects(self.window.frame)
        self.assertEqual([(a.getRole(), a.name) for a in focused],
                         [(pyatspi.ROLE_LIST, "Стойност на B"), (pyatspi.ROLE_LIST_ITEM, "0")])

    def test_calculation_driven_through_actions_reads_back_as_text(self):
        cases = [
            ("3", "Xor", {"A": 1, "B": 0, "C": 1},
             "Входни данни: \nA = True\nB = False\nC = True\nРазглеждат се само A и B\nИзходни данни: True\n"),
            ("2", "Nand", {"A": 1, "B": 1},
             "Входни данни: \nA = True\nB = True\nИзходни данни: False\n"),
            ("3", "Nor", {"A": 0, "B": 0, "C": 0},
             "Входни данни: \nA = False\nB = False\nC = False\nИзходни данни: True\n"),
        ]
        for count, function, values, report in cases:
            with self.subTest(count=count, function=function, values=values):
                self.window.press(count)
                self.window.press(function)
                for letter, value in values.items():
                    self.window.list(letter).queryTable().addRowSelection(value)
                self.window.press("Сметни")
                wait_until(lambda: self.window.report() == report, "the report " + repr(report))

    def test_result_is_heard_on_the_button_pressed_by_keyboard(self):
        self.window.focus_by_keyboard()
        button = self.window.control("Сметни")
        button.queryComponent().grabFocus()
        wait_until(lambda: has_state(button, pyatspi.STATE_FOCUSED), "the focus on Сметни")
        self.window.list("A").queryTable().addRowSelection(1)

        # A notification that shows is read out wherever the focus is.
        for press in range(2):  # the same result again is heard again
            with self.subTest(press=press):
                del self.events[:]
                xdotool("key", "space")
                event = self.wait_for_event(
                    lambda e: e.type == "object:state-changed:showing" and e.detail1 == 1
                    and e.source.getRole() == pyatspi.ROLE_NOTIFICATION, "a notification to show")
                self.assertEqual(event.source.name, "Входни данни: \nA = True\nB = False\nИзходни данни: True")
                self.assertTrue(has_state(button, pyatspi.STATE_FOCUSED))

    def test_list_value_is_heard_when_the_focus_reaches_the_list(self):
        self.window.focus_by_keyboard()
        self.window.list("A").queryTable().addRowSelection(1)
        report = self.window.control("Резултат от пресмятането")
        report.queryComponent().grabFocus()
        wait_until(lambda: has_state(report, pyatspi.STATE_FOCUSED), "the focus on the report")

        for key, name, value in (("Tab", "Стойност на A", "1"), ("Tab", "Стойност на B", "0")):
            with self.subTest(list=name):
                del self.events[:]
                xdotool("key", key)
                event = self.wait_for_event(
                    lambda e: e.type.startswith("object:state-changed:focused") and e.detail1 == 1
                    and e.source.getRole() == pyatspi.ROLE_LIST, "the focus on a list")
                self.assertEqual((event.source.name, event.source.description), (name, value))


if __name__ == "__main__":
    unittest.main(verbosity=2)
