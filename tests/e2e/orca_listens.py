#!/usr/bin/python3
"""Waits until Orca answers on the AT-SPI bus, at most SECONDS; exits 1 if it does not.

Orca says that it runs before its main loop does: a window that opens in between may go
unspoken. Orca's own application on the bus answers a call only from its main loop, so
once it answers, Orca takes events. Usage: orca_listens.py SECONDS
"""
import sys
import time

import pyatspi


def orca_answers():
    for app in pyatspi.Registry.getDesktop(0):
        if app is not None and app.name == "orca":
            app.childCount  # a call into Orca itself
            return True
    return False


def main():
    deadline = time.monotonic() + float(sys.argv[1])
    while time.monotonic() < deadline:
        try:
            if orca_answers():
                return 0
        except Exception:  # Orca is not on the bus yet, or did not answer in time
            pass
        time.sleep(0.1)
    return 1


if __name__ == "__main__":
    sys.exit(main())
