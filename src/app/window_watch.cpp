#include "window_watch.h"

#include <QAbstractNativeEventFilter>
#include <QApplication>
#include <QByteArray>
#include <QWidget>
#include <cstdio>
#include <cstdlib>

#ifdef ORVIK_HAVE_XCB
#include <xcb/xcb.h>
#endif

namespace orvik::app {

namespace {

#ifdef ORVIK_HAVE_XCB
class DestroyedWindowWatch : public QAbstractNativeEventFilter {
public:
    bool nativeEventFilter(const QByteArray& eventType, void* message,
                           qintptr* /*result*/) override {
        if (eventType != QByteArrayLiteral("xcb_generic_event_t")) {
            return false;
        }
        const auto* event = static_cast<const xcb_generic_event_t*>(message);
        // The high bit marks an event another client sent.
        if ((event->response_type & 0x7FU) != XCB_DESTROY_NOTIFY) {
            return false;
        }
        const auto* destroyed = static_cast<const xcb_destroy_notify_event_t*>(message);
        for (const QWidget* window : QApplication::topLevelWidgets()) {
            // Qt destroys a window of its own only once it is hidden, or after the event
            // loop: a shown window that is destroyed was taken away.
            if (window->isVisible() && window->internalWinId() == destroyed->window) {
                // Nothing is left to save, and Qt, cleaning up, would only report errors
                // about the window that is gone.
                std::fflush(stdout);
                std::fflush(stderr);
                std::_Exit(EXIT_SUCCESS);
            }
        }
        return false;
    }
};
#endif

}  // namespace

void EndWhenAWindowIsDestroyed() {
#ifdef ORVIK_HAVE_XCB
    if (QGuiApplication::platformName() == QLatin1String("xcb")) {
        static DestroyedWindowWatch watch;
        QCoreApplication::instance()->installNativeEventFilter(&watch);
    }
#endif
}

}  // namespace orvik::app
