#!/usr/bin/python3
"""What the program tells AT-SPI clients such as Orca, checked through pyatspi.

Runs inside a D-Bus session with the AT-SPI bus, an X display and a window manager (see
screen_reader.sh). Starts the program, checks the roles and names of the window, its
frames and controls, then drives it with xdotool as a keyboard user does and checks that
"500" + o.k. brings a notification with the range message and "100" + o.k. one with the
result. Usage: atspi_check.py PROGRAM
"""
import os
import subprocess
import sys
import time

import pyatspi

RANGE_MESSAGE = "Der Schaltbereich kann nur zwischen -200°C und +478°C liegen"
RESULT = "138,5055 Ohm. SW1 unten, SW2 oben, SW3 oben, SW4 oben."
failures = []


def check(condition, what):
    print(("ok   " if condition else "FAIL ") + what)
    if not condition:
        failures.append(what)


def find_application(name, seconds=10):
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


def keys(*names):
    subprocess.run(["xdotool", "key", "--delay", "60", *names], check=True)


def type_text(text):
    subprocess.run(["xdotool", "type", "--delay", "60", text], check=True)


notifications = []


def on_showing(event):
    if event.detail1 and event.source.getRoleName() == "notification":
        notifications.append(event.source.name)


def wait_for_notification(text, seconds=5):
    """Pumps AT-SPI events until a notification with `text` was shown."""
    deadline = time.monotonic() + seconds
    while time.monotonic() < deadline:
        if text in notifications:
            return True
        # Lets the listener's main loop take the events that have arrived.
        from gi.repository import GLib
        context = GLib.MainContext.default()
        while context.pending():
            context.iteration(False)
        time.sleep(0.05)
    return text in notifications


def main():
    program = sys.argv[1]
    env = dict(os.environ, QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1", LC_ALL="de_DE.UTF-8")
    process = subprocess.Popen([program], env=env, stderr=subprocess.DEVNULL)
    try:
        app = find_application("orvik-config")
        check(app is not None, "the program is on the AT-SPI bus")
        if app is None:
            return 1
        window = app[0]
        check(window.getRoleName() == "frame", f"the window is a frame (is {window.getRoleName()})")
        check(window.name == "Konfigurationsprogramm für Typ Orvik",
              f"the window is named for what it does ({window.name!r})")
        for caption in ["1. Eingabe Schalt-Temperatur", "2. Schalter einstellen",
                        "3. Feinabgleich"]:
            check(find(window, "panel", caption) is not None, f"frame {caption!r} is a named group")
        check(find(window, "text", "Schalt-Temperatur in Grad Celsius") is not None,
              "the temperature field is named")
        check(find(window, "push button", "o.k.: Schalterstellung berechnen") is not None,
              "o.k. is named")
        unnamed = [node for node in descendants(window)
                   if not node.name and node.getRoleName() in ("filler", "unknown")]
        check(len(unnamed) <= 3, f"no pile of unnamed nodes ({len(unnamed)} unnamed)")

        pyatspi.Registry.registerEventListener(on_showing, "object:state-changed:showing")
        time.sleep(0.5)  # the window has the focus, in the temperature field
        type_text("500")
        keys("Tab", "space")
        check(wait_for_notification(RANGE_MESSAGE), "500 + o.k. brings the range message")
        keys("shift+Tab")
        type_text("100")
        keys("Tab", "space")
        check(wait_for_notification(RESULT), "100 + o.k. brings the result in words")
        value = find(window, "text", "Widerstand PT100 in Ohm")
        check(value is not None and value.description == RESULT,
              "the resistance field describes the result")
        print("notifications seen:", notifications)
    finally:
        process.terminate()
        process.wait(timeout=10)
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
