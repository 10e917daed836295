// Keeping the program from starting a D-Bus session bus of its own.
#pragma once

namespace orvik::app {

// Started without a session bus (DBUS_SESSION_BUS_ADDRESS unset or empty), libdbus would
// start one through `dbus-launch --autolaunch` when Qt first asks for it: a dbus-daemon
// that outlives the program until the X server ends, and a file under HOME that names it.
// Names an address instead that libdbus refuses without starting anything ("disabled:",
// which GLib reads as "no session bus" too). Screen readers lose nothing by it: Qt 6.4
// reaches their bus only through a session bus on which at-spi-bus-launcher has its name,
// which a bus started for the program never has. Call before the QApplication is made;
// does nothing where no libdbus would start a bus (Windows, macOS).
void KeepFromStartingASessionBus();

}  // namespace orvik::app
