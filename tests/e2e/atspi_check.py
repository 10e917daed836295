#!/usr/bin/python3
"""What the program tells AT-SPI clients such as Orca, checked through pyatspi.

Runs inside a D-Bus session with the AT-SPI bus, an X display and a window manager (see
screen_reader.sh). Starts the program, checks the roles and names of the window, its
frames and controls, then drives it with xdotool as a keyboard user does and checks that
"500" + o.k. brings a notification with the range message and "100" + o.k. one with the
result; in the window "Gerät prüfen" the span and the temperature, in "Messstellenliste" the
row count and the table's cells. Usage: atspi_check.py PROGRAM
"""
import json
import os
import subprocess
import sys
import time

import pyatspi

with open(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "expected_texts.json"),
          encoding="utf-8") as expected_texts:
    EXPECTED = json.load(expected_texts)
RANGE_MESSAGE = EXPECTED["outOfRange"]
# The first result, with step 2's heading.
RESULT = "138,5055 Ohm. 2. Schalter einstellen: SW1 unten, SW2 oben, SW3 oben, SW4 oben."
# The window "Gerät prüfen": the span of SW2 alone down (4.7 · PT100 from 330.6 at -75 °C
# to 410.9 at -32 °C: more than 330, no more than 330 + 82), the temperature of 100 Ohm.
SW2_SPAN = "Schalt-Temperatur von -75 °C bis -32 °C"
TEMPERATURE_OF_100_OHM = "0,00 °C"
CHOICES = ["SW5 nach Wahl: oben Öffner, unten Schließer",
           "SW6 nach Wahl: oben 1% Hysterese, unten keine Hysterese"]
failures = []


def check(condition, what):
    print(("ok   " if condition else "FAIL ") + what)
    if not condition:
        failures.append(what)


def find_application(name, seconds=30):
    deadline = time.monotonic() + seconds
    while time.monotonic() < deadline:
        for app in pyatspi.Registry.getDesktop(0):
            if app is not None and app.name == name and app.childCount > 0:
                return app
        time.sleep(0.1)
    return None


def descendants(node):
    for child in node:
        if child is not None:
            yield child
            yield from descendants(child)


def find(root, role, name):
    return next((node for node in descendants(root)
                 if node.getRoleName() == role and node.name == name), None)


def states(node):
    state = node.getState()
    named = (("showing", pyatspi.STATE_SHOWING), ("visible", pyatspi.STATE_VISIBLE))
    return {name for name, value in named if state.contains(value)}


def keys(*names):
    subprocess.run(["xdotool", "key", "--delay", "60", *names], check=True)


def type_text(text):
    subprocess.run(["xdotool", "type", "--delay", "60", text], check=True)


notifications = []
# The names that came as text in a name change of their own just before their notification
# was shown: a screen reader that read the notification's name earlier then holds the new
# one, whether or not it also hears Qt's own name change (which carries no name).
named_with_showing = []
# The text of the last name change heard, by object (None where it carried none), and
# what it was when the object was last hidden; the object each notification was shown on.
last_name_heard = {}
name_at_hiding = {}
shown_on = {}


def on_name_changed(event):
    last_name_heard[hash(event.source)] = (event.any_data if isinstance(event.any_data, str)
                                           else None)


def on_showing(event):
    if event.source.getRoleName() != "notification":
        return
    key = hash(event.source)
    if not event.detail1:
        name_at_hiding[key] = last_name_heard.get(key)
        return
    name = event.source.name
    notifications.append(name)
    shown_on[name] = key
    if last_name_heard.get(key) == name:
        named_with_showing.append(name)


class Until:
    """A wait the checks yield: the main loop runs until `condition()` holds, at most
    `seconds` (a bound for a loaded machine; it takes a fraction of a second); the yield
    gives whether it held."""

    def __init__(self, condition, seconds=30):
        self.condition = condition
        self.deadline = time.monotonic() + seconds


def notified(text):
    return Until(lambda: text in notifications)


def checks():
    """The checks, as a generator that yields each wait (Until) to the main loop."""
    app = find_application("orvik-config")
    check(app is not None, "the program is on the AT-SPI bus")
    if app is None:
        return
    window = app[0]
    check(window.getRoleName() == "frame", f"the window is a frame (is {window.getRoleName()})")
    check(window.name == "Konfigurationsprogramm für Typ Orvik",
          f"the window is named for what it does ({window.name!r})")
    for caption in ["1. Eingabe Schalt-Temperatur", "2. Schalter einstellen",
                    "3. Feinabgleich"]:
        check(find(window, "panel", caption) is not None, f"frame {caption!r} is a named group")
    field = find(window, "text", "Schalt-Temperatur in Grad Celsius")
    check(field is not None, "the temperature field is named")
    check(find(window, "push button", "o.k.: Schalterstellung berechnen") is not None,
          "o.k. is named")
    # The logo is found by its name, where flat review reads it, and takes no focus.
    logo = next((node for node in descendants(window) if node.name == "Logo Orvik"), None)
    check(logo is not None and not logo.getState().contains(pyatspi.STATE_FOCUSABLE),
          "the logo is named and no Tab stop")
    unnamed = [node for node in descendants(window)
               if not node.name and node.getRoleName() in ("filler", "unknown")]
    check(len(unnamed) <= 3, f"no pile of unnamed nodes ({len(unnamed)} unnamed)")

    # Read now, while steps 2 and 3 are hidden, as a screen reader starting now would:
    # what it learns later has to come from the program's events.
    steps = [find(window, "panel", caption)
             for caption in ["2. Schalter einstellen", "3. Feinabgleich"]]
    check(all(step is not None and not states(step) for step in steps),
          "steps 2 and 3 are neither showing nor visible at start")

    check((yield Until(lambda: field.getState().contains(pyatspi.STATE_FOCUSED))),
          "the focus starts in the temperature field")
    type_text("500")
    keys("Tab", "space")
    check((yield notified(RANGE_MESSAGE)), "500 + o.k. brings the range message")
    check(RANGE_MESSAGE in named_with_showing, "the range message comes with its name as text")
    keys("shift+Tab")
    type_text("100")
    keys("Tab", "space")
    check((yield notified(RESULT)), "100 + o.k. brings the result in words")
    check(RESULT in named_with_showing, "the result comes with its name as text")
    for step in steps:
        check((yield Until(lambda step=step: states(step) == {"showing", "visible"})),
              f"{step.name!r} is showing and visible after the result ({states(step)})")
    # Reached by Tab: the resistance, and SW1 to SW6 in its description.
    value = find(window, "text", "Widerstand PT100 in Ohm")
    setting = " ".join([RESULT[RESULT.index("SW1"):]] + [choice + "." for choice in CHOICES])
    check(value is not None and value.description == setting,
          f"the resistance field describes the switches ({value.description!r})")
    # The switches in the tree, in reading order: the mark, then SW1 to SW6.
    names = [node.name for node in steps[0] if node is not None]
    switches = ["ON = oben", "SW1 unten", "SW2 oben", "SW3 oben", "SW4 oben", *CHOICES]
    check([name for name in names if name in switches] == switches,
          f"step 2 holds the switches in reading order ({names})")

    # An edit of the resistance field, which is editable and changes nothing else: nothing
    # in the tree tells the old value any more, as read from the cache.
    def old_value_told():
        return [text for node in descendants(window)
                for text in (node.name, node.description) if text and "138,5055" in text]
    keys("Tab", "Tab", "Tab")  # past "Ende" and "Gerät prüfen …"
    type_text("9")
    check((yield Until(lambda: value.queryText().getText(0, -1) == "9" and not old_value_told())),
          f"nothing tells the old resistance after its field is edited ({old_value_told()})")
    keys("shift+Tab", "shift+Tab", "shift+Tab")

    # Back into the field by keyboard and a new digit: nothing of the old result is left.
    keys("shift+Tab")
    type_text("2")
    for step in steps:
        check((yield Until(lambda step=step: not states(step))),
              f"{step.name!r} is hidden after the field is edited ({states(step)})")
    check((yield Until(lambda: name_at_hiding.get(shown_on.get(RESULT)) == "")),
          "the result, taken back, goes out as an empty name as it is hidden")
    announcement = next((node for node in descendants(window)
                         if node.getRoleName() == "notification" and node.name == RESULT), None)
    check(announcement is None, "no notification holds the old result after the edit")

    # "Gerät prüfen …" by keyboard, past "o.k." and "Ende": its own window.
    def device_window():
        return next((node for node in app if node is not None and node.name == "Gerät prüfen"
                     and node.getState().contains(pyatspi.STATE_SHOWING)), None)
    keys("Tab", "Tab", "Tab", "space")
    check((yield Until(lambda: device_window() is not None)),
          "Gerät prüfen … opens the window \"Gerät prüfen\"")
    device = device_window()
    if device is None:
        return
    check(device.getRoleName() == "frame", f"it is a frame (is {device.getRoleName()})")
    boxes = [find(device, "check box", f"SW{number} unten") for number in range(1, 5)]
    check(all(box is not None for box in boxes), "SW1 to SW4 are named check boxes")
    if None in boxes:
        return
    check((yield Until(lambda: boxes[0].getState().contains(pyatspi.STATE_FOCUSED))),
          "the focus starts on SW1")
    keys("Tab", "space")
    check((yield Until(lambda: boxes[1].getState().contains(pyatspi.STATE_CHECKED))),
          "Space checks SW2, and a screen reader reads it checked")
    check((yield notified(SW2_SPAN)), "the span of SW2 alone down is announced")
    check(notifications.count(SW2_SPAN) == 1, "once")
    keys("Tab", "Tab", "Tab")
    type_text("100")
    keys("Return")
    check((yield notified(TEMPERATURE_OF_100_OHM)), "100 Ohm and Enter bring its temperature")
    check(notifications.count(TEMPERATURE_OF_100_OHM) == 1, "once")

    # "Messstellenliste …" by keyboard, past "o.k." and "Schließen": two points typed, the
    # second out of range, and "Liste berechnen" by Space: the row count is announced, and
    # the table holds each point's cells, its message too.
    def list_window():
        return next((node for node in app if node is not None
                     and node.name == EXPECTED["listTitle"]
                     and node.getState().contains(pyatspi.STATE_SHOWING)), None)
    keys("Tab", "Tab", "Tab", "space")
    check((yield Until(lambda: list_window() is not None)),
          "Messstellenliste … opens the window \"Messstellenliste\"")
    points = list_window()
    if points is None:
        return
    list_field = find(points, "text", EXPECTED["listFieldLabel"])
    check(list_field is not None, "the list's field is named")
    check((yield Until(lambda: list_field is not None
                       and list_field.getState().contains(pyatspi.STATE_FOCUSED))),
          "the focus starts in the list's field")
    check(find(points, "push button", EXPECTED["listReadCaption"]) is not None,
          "Liste berechnen is named")
    type_text("TT 1;100")
    keys("Return")
    type_text("TT 2;500")
    keys("Tab", "space")
    check((yield notified(EXPECTED["listTwoPoints"])), "Liste berechnen announces the row count")
    check(notifications.count(EXPECTED["listTwoPoints"]) == 1, "once")
    table = find(points, "table", EXPECTED["listTableName"])
    check(table is not None, "the table is named")
    if table is not None:
        cells = table.queryTable()
        read = [[cells.getAccessibleAt(row, column).name for column in (0, 1, 2, 7)]
                for row in range(cells.nRows)]
        # 138,5055 Ohm: IEC 60751's resistance at 100 °C.
        check(read == [["TT 1", "100", "138,5055", ""], ["TT 2", "500", "", RANGE_MESSAGE]],
              f"the table holds each point's cells and message ({read})")
    check(find(points, "push button", EXPECTED["listSaveCsvCaption"]) is not None,
          "Als CSV speichern is named")
    keys("Escape")
    check((yield Until(lambda: list_window() is None)), "Esc closes the list's window")
    check((yield Until(lambda: device.getState().contains(pyatspi.STATE_ACTIVE))),
          "the window \"Gerät prüfen\" is active again")
    keys("Escape")
    check((yield Until(lambda: device_window() is None)), "Esc closes the window")
    print("notifications seen:", notifications)


def run(scenario):
    """Runs the checks inside AT-SPI's main loop, as Orca runs: only there does the client
    library cache what it reads, so that what changes later must reach it by events. The
    loop runs on while a check waits."""
    from gi.repository import GLib
    wait = None
    answer = None

    def advance():
        nonlocal wait, answer
        try:
            if wait is not None:
                held = wait.condition()
                if not held and time.monotonic() < wait.deadline:
                    return True
                answer, wait = held, None
            wait = scenario.send(answer)
            return True
        except StopIteration:
            pass
        except Exception as error:  # a failed check, not a stuck main loop
            check(False, f"the checks ran to their end ({error!r})")
        pyatspi.Registry.stop()
        return False

    GLib.timeout_add(50, advance)
    pyatspi.Registry.start()


def main():
    program = sys.argv[1]
    env = dict(os.environ, QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1", LC_ALL="de_DE.UTF-8")
    # Subscribed before the program starts, as a screen reader already running is: Qt's
    # bridge asks for the subscriptions once it is up, and one made in the moment between
    # that and its listening for new ones never reaches it. The name changes are heard, as
    # by Orca, so that the names read from the cache are the current ones.
    pyatspi.Registry.registerEventListener(on_showing, "object:state-changed:showing")
    pyatspi.Registry.registerEventListener(on_name_changed,
                                           "object:property-change:accessible-name")
    process = subprocess.Popen([program], env=env, stderr=subprocess.DEVNULL)
    try:
        # New windows do not take the focus on this desktop: the window is activated once
        # the program is on the bus (see start_program_heard in orca_session.sh).
        here = os.path.dirname(os.path.realpath(__file__))
        subprocess.run([sys.executable, os.path.join(here, "orca_listens.py"), "60",
                        os.path.basename(program)], check=True)
        subprocess.run(["xdotool", "search", "--sync", "--onlyvisible", "--name", "^Form1$",
                        "windowactivate", "--sync"], check=True)
        run(checks())
    finally:
        process.terminate()
        process.wait(timeout=10)
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
