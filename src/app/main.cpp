// orvik-config: configures the temperature switch "Typ Orvik".
#include <QApplication>
#include <QByteArray>
#include <QByteArrayView>
#include <QDir>
#include <QLibraryInfo>
#include <QList>
#include <QString>
#include <QStringList>
#include <cstdio>
#include <cstdlib>

#include "application.h"
#include "font_preload.h"
#include "form1.h"
#include "window_fit.h"

namespace {

// Until the window system is reached, Qt's messages are held back: without a display Qt
// reports a fatal error and aborts, and the user should see one clear line instead of a
// plugin list and a core dump.
QList<QByteArray>& HeldMessages() {
    // cppcheck-suppress unassignedVariable ; filled through the returned reference
    static QList<QByteArray> messages;
    return messages;
}

// Of those, what the plugin loader and the platform plugins said ("qt.qpa.*"): Qt's own
// reason when a platform that was asked for cannot be used.
QStringList& PlatformMessages() {
    // cppcheck-suppress unassignedVariable ; filled through the returned reference
    static QStringList messages;
    return messages;
}

[[noreturn]] void ExitWithOneLine(const char* line) {
    std::fprintf(stderr, "orvik-config: %s\n", line);
    std::fflush(stderr);
    std::_Exit(EXIT_FAILURE);
}

// "NAME=value", or "NAME nicht gesetzt".
QByteArray Variable(const char* name) {
    const QByteArray value = qgetenv(name);
    return QByteArray(name) + (value.isEmpty() ? QByteArray(" nicht gesetzt") : "=" + value);
}

bool HasWaylandPlugin() {
    const QDir platforms(QLibraryInfo::path(QLibraryInfo::PluginsPath) +
                         QStringLiteral("/platforms"));
    return !platforms.entryList({QStringLiteral("*qwayland*")}, QDir::Files).isEmpty();
}

// Nothing was asked for: what was tried, in one line: Wayland (and whether Qt can speak it
// at all) and X.
QByteArray NoDisplayLine() {
    QByteArray wayland = "Wayland (" + Variable("WAYLAND_DISPLAY") + ")";
    if (!qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY") && !HasWaylandPlugin()) {
        wayland += " braucht das Paket qt6-wayland";
    }
    return "keine grafische Anzeige erreichbar: " + wayland + ", X (" + Variable("DISPLAY") +
           "); das Programm kann nicht starten.";
}

// QT_QPA_PLATFORM named the platform (or a list of them, "wayland;xcb"): that one failed,
// whatever else might have worked, so the line names it and gives Qt's own reason: what
// the plugins said, and the fatal message without its general advice to reinstall.
QByteArray AskedPlatformLine(const QByteArray& asked, const QString& fatal) {
    QStringList reasons = PlatformMessages();
    for (const QString& line : fatal.split(QLatin1Char('\n'), Qt::SkipEmptyParts)) {
        if (!line.startsWith(QLatin1String("This application failed to start"))) {
            reasons.append(line);
        }
    }
    for (QString& reason : reasons) {
        reason = reason.simplified();
        while (reason.endsWith(QLatin1Char('.'))) {
            reason.chop(1);
        }
    }
    reasons.removeAll(QString());
    QByteArray line =
        "die verlangte grafische Plattform (QT_QPA_PLATFORM=" + asked + ") ist nicht nutzbar";
    if (asked.contains("wayland") && !HasWaylandPlugin()) {
        line += ", Wayland braucht das Paket qt6-wayland";
    }
    if (!reasons.isEmpty()) {
        line += ", Qt meldet: " + reasons.join(QStringLiteral("; ")).toLocal8Bit();
    }
    return line + "; das Programm kann nicht starten.";
}

void HoldStartupMessage(QtMsgType type, const QMessageLogContext& context, const QString& message) {
    // Only what a user can act on: the window system could not be reached.
    if (type == QtFatalMsg) {
        const QByteArray asked = qgetenv("QT_QPA_PLATFORM");
        ExitWithOneLine(
            (asked.isEmpty() ? NoDisplayLine() : AskedPlatformLine(asked, message)).constData());
    }
    if (context.category != nullptr &&
        QByteArrayView(context.category).startsWith(QByteArrayView("qt.qpa"))) {
        PlatformMessages().append(message);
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
    orvik::ui::ShowInsideWorkArea(form);
    return QApplication::exec();
}
