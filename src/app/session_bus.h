// Keeping the program from starting a D-Bus session bus of its own.
#pragma once

namespace orvik::app {

// Started without a session bus (DBUS_SESSION_BUS_ADDRESS unset or empty), libdbus would
// start one through `dbus-launch --autolaunch` when Qt first asks for it: a dbus-daemon
// that outlives the program until the X server ends, and a file under HOME that names it.
// Names an address instead that libdbus refuses without starting anything ("disabled:",
// which GLib reads as "no session bus" too). Returns whether it did. Call before the
// QApplication is made; does nothing where there is no libdbus to start a bus (Windows).
bool KeepFromStartingASessionBus();

// Without a session bus, Qt looks for the accessibility bus only in AT_SPI_BUS_ADDRESS:
// sets it, unless it is set, to the bus the X server's root window names in AT_SPI_BUS
// (where at-spi-bus-launcher puts it), so that screen readers still find the program.
// Call after the QApplication is made and before its first window.
void FindAccessibilityBusOnTheDisplay();

}  // namespace orvik::app
