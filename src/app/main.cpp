// orvik-config: configures the temperature switch "Typ Orvik".
#include <QApplication>
#include <QByteArray>
#include <QList>
#include <cstdio>
#include <cstdlib>

#include "application.h"
#include "font_preload.h"
#include "form1.h"

namespace {

// Until the window system is reached, Qt's messages are held back: without a display Qt
// reports a fatal error and aborts, and the user should see one clear line instead of a
// plugin list and a core dump.
QList<QByteArray>& HeldMessages() {
    // cppcheck-suppress unassignedVariable ; filled through the returned reference
    static QList<QByteArray> messages;
    return messages;
}

[[noreturn]] void ExitWithOneLine(const char* line) {
    std::fprintf(stderr, "orvik-config: %s\n", line);
    std::fflush(stderr);
    std::_Exit(EXIT_FAILURE);
}

void HoldStartupMessage(QtMsgType type, const QMessageLogContext& /*context*/,
                        const QString& message) {
    // Only what a user can act on: the window system could not be reached.
    if (type == QtFatalMsg) {
        const QByteArray display = qgetenv("DISPLAY");
        const QByteArray line = "keine grafische Anzeige erreichbar (DISPLAY " +
                                (display.isEmpty() ? QByteArray("nicht gesetzt") : display) +
                                "), das Programm kann nicht starten.";
        ExitWithOneLine(line.constData());
    }
    HeldMessages().append(message.toLocal8Bit());
}

// Qt's own message handler, for what the program does not answer itself.
QtMessageHandler& QtHandler() {
    static QtMessageHandler handler = nullptr;
    return handler;
}

// While the program runs: when the X server goes away, Qt says so in English and exits
// with 1; the user gets the same in one German line instead. Everything else goes on to
// Qt's own handler.
void WatchForLostDisplay(QtMsgType type, const QMessageLogContext& context,
                         const QString& message) {
    if (message.startsWith(QStringLiteral("The X11 connection broke"))) {
        ExitWithOneLine(
            "die Verbindung zur grafischen Anzeige ist abgebrochen, das Programm wird beendet.");
    }
    QtHandler()(type, context, message);
}

}  // namespace

int main(int argc, char* argv[]) {
    // Runs while the QApplication connects to the window system.
    orvik::ui::FontConfigurationPreload fonts;
    QtHandler() = qInstallMessageHandler(HoldStartupMessage);
    QApplication application(argc, argv);
    qInstallMessageHandler(WatchForLostDisplay);
    for (const QByteArray& message : HeldMessages()) {
        std::fprintf(stderr, "%s\n", message.constData());
    }

    fonts.Wait();
    orvik::ui::ConfigureApplication();
    orvik::ui::Form1 form;
    form.show();
    return QApplication::exec();
}
