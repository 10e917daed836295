#!/usr/bin/python3
"""Waits until Orca, or the application NAME, answers on the AT-SPI bus, at most SECONDS;
exits 1 if it does not.

Orca says that it runs before its main loop does: a window that opens in between may go
unspoken. Orca's own application on the bus answers a call only from its main loop, so
once it answers, Orca takes events. A Qt program is on the bus only once its bridge has
reached the bus, which it does from its event loop while its window opens; what the
window does before goes to no one. Usage: orca_listens.py SECONDS [NAME]
"""
import sys
import time

import pyatspi


def answers(name):
    for app in pyatspi.Registry.getDesktop(0):
        if app is not None and app.name == name:
            app.childCount  # a call into the application itself
            return True
    return False


def main():
    deadline = time.monotonic() + float(sys.argv[1])
    name = sys.argv[2] if len(sys.argv) > 2 else "orca"
    while time.monotonic() < deadline:
        try:
            if answers(name):
                return 0
        except Exception:  # not on the bus yet, or did not answer in time
            pass
        time.sleep(0.1)
    return 1


if __name__ == "__main__":
    sys.exit(main())
