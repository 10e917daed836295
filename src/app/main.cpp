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

void HoldStartupMessage(QtMsgType type, const QMessageLogContext& /*context*/,
                        const QString& message) {
    // Only what a user can act on: the window system could not be reached.
    if (type == QtFatalMsg) {
        const QByteArray display = qgetenv("DISPLAY");
        std::fprintf(stderr,
                     "orvik-config: keine grafische Anzeige erreichbar (DISPLAY %s), das "
                     "Programm kann nicht starten.\n",
                     display.isEmpty() ? "nicht gesetzt" : display.constData());
        std::fflush(stderr);
        std::_Exit(EXIT_FAILURE);
    }
    HeldMessages().append(message.toLocal8Bit());
}

}  // namespace

int main(int argc, char* argv[]) {
    // Runs while the QApplication connects to the window system.
    orvik::ui::FontConfigurationPreload fonts;
    qInstallMessageHandler(HoldStartupMessage);
    QApplication application(argc, argv);
    qInstallMessageHandler(nullptr);
    for (const QByteArray& message : HeldMessages()) {
        std::fprintf(stderr, "%s\n", message.constData());
    }

    fonts.Wait();
    orvik::ui::ConfigureApplication();
    orvik::ui::Form1 form;
    form.show();
    return QApplication::exec();
}
