/*
 * Fills an empty session bus address in the process's environment, in ORVIK_HAVE_XCB builds only.
 */
#include "session_bus.h"

#include <QByteArray>
#include <QtGlobal>

namespace orvik::app {

void KeepFromStartingASessionBus() {
#ifdef ORVIK_HAVE_XCB
    // An address already set is kept, even an unreachable one.
    if (qEnvironmentVariableIsEmpty("DBUS_SESSION_BUS_ADDRESS")) {
        qputenv("DBUS_SESSION_BUS_ADDRESS", QByteArrayLiteral("disabled:"));
    }
#endif
}

}  // namespace orvik::app
