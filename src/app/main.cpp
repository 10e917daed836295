// orvik-config: configures the temperature switch "Typ Orvik".
#include <QApplication>
#include <QByteArray>
#include <QByteArrayView>
#include <QCoreApplication>
#include <QDir>
#include <QFontInfo>
#include <QList>
#include <QString>
#include <QStringList>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <optional>

#include "application.h"
#include "builder.h"
#include "font_preload.h"
#include "form1.h"
#include "session_bus.h"
#include "wayland_socket.h"
#include "window_fit.h"
#include "window_watch.h"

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

// Whether Qt's Wayland plugin is in one of the folders Qt loads platform plugins from: its
// own, those in QT_PLUGIN_PATH and, once a QCoreApplication is made, the program's own
// folder and what a qt.conf beside the program names.
bool HasWaylandPlugin() {
    const QStringList folders = QCoreApplication::libraryPaths();
    return std::ranges::any_of(folders, [](const QString& folder) {
        return !QDir(folder + QStringLiteral("/platforms"))
                    .entryList({QStringLiteral("*qwayland*")}, QDir::Files)
                    .isEmpty();
    });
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
    // Wayland asked for and its plugin there, but no compositor to talk to: that is the
    // reason, and what Qt says of its plugin and the others it has only hides it.
    std::optional<QByteArray> noCompositor;
    if (asked.contains("wayland") && HasWaylandPlugin()) {
        noCompositor = orvik::app::UnreachableWaylandCompositor();
    }
    QStringList reasons = PlatformMessages();
    for (const QString& line : fatal.split(QLatin1Char('\n'), Qt::SkipEmptyParts)) {
        if (!line.startsWith(QLatin1String("This application failed to start"))) {
            reasons.append(line);
        }
    }
    if (noCompositor) {
        reasons.removeIf([](const QString& reason) {
            return reason.contains(QLatin1String("wayland"), Qt::CaseInsensitive);
        });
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
    if (noCompositor) {
        line += ": " + *noCompositor;
    }
    if (!reasons.isEmpty()) {
        line += ", Qt meldet: " + reasons.join(QStringLiteral("; ")).toLocal8Bit();
    }
    return line + "; das Programm kann nicht starten.";
}

// Whether every platform QT_QPA_PLATFORM names ("wayland", "wayland-egl:ARGUMENTS;…") is
// a Wayland one.
bool AsksOnlyForWayland(const QByteArray& asked) {
    const QList<QByteArray> platforms = asked.split(';');
    return !asked.isEmpty() && std::ranges::all_of(platforms, [](const QByteArray& platform) {
        return platform.startsWith("wayland");
    });
}

// The connection to the window system broke: Qt says so in English and exits with 1, at
// start (a Wayland compositor that hangs up at once) or while the program runs (the X
// server or the compositor went away); the user gets one German line instead.
void ExitIfTheDisplayWasLost(const QString& message) {
    if (message.startsWith(QLatin1String("The X11 connection broke")) ||
        message.startsWith(QLatin1String("The Wayland connection broke"))) {
        ExitWithOneLine(
            "die Verbindung zur grafischen Anzeige ist abgebrochen, das Programm wird beendet.");
    }
}

// Whatever is still held when the program ends during start-up, by a way out of Qt's
// that no message above foresees, is printed after all.
void PrintHeldMessages() {
    for (const QByteArray& message : HeldMessages()) {
        std::fprintf(stderr, "%s\n", message.constData());
    }
    HeldMessages().clear();
}

void HoldStartupMessage(QtMsgType type, const QMessageLogContext& context, const QString& message) {
    ExitIfTheDisplayWasLost(message);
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

// While the program runs: a lost display ends it with one line; everything else goes on
// to Qt's own handler.
void WatchForLostDisplay(QtMsgType type, const QMessageLogContext& context,
                         const QString& message) {
    ExitIfTheDisplayWasLost(message);
    QtHandler()(type, context, message);
}

// Where no font the window is made for is installed, one line that says so and names the
// package that brings them; the window is drawn all the same, as well as the fonts there
// are allow. Only where fonts come in the system's packages.
void ReportMissingFonts() {
#ifdef Q_OS_LINUX
    const char* advice = "bitte das Paket fonts-liberation installieren.";
    // With no font file at all, fontconfig's generic names are still listed, but nothing
    // resolves to a font: Qt draws boxes.
    if (QFontInfo(QApplication::font()).family().isEmpty()) {
        std::fprintf(stderr,
                     "orvik-config: keine Schrift installiert, das Fenster kann seine Texte "
                     "nicht zeigen; %s\n",
                     advice);
    } else if (!orvik::ui::HasWindowFontFamily()) {
        const QByteArray wanted =
            orvik::ui::WindowFontFamilies().join(QStringLiteral(", ")).toLocal8Bit();
        std::fprintf(stderr,
                     "orvik-config: keine der Schriften %s als Vektorschrift installiert, Texte "
                     "des Fensters können abgeschnitten sein; %s\n",
                     wanted.constData(), advice);
    }
#endif
}

}  // namespace

int main(int argc, char* argv[]) {
    // Wayland alone asked for and no compositor to be reached: said before Qt tries, since
    // the Wayland library, tried, would add lines of its own.
    if (const QByteArray asked = qgetenv("QT_QPA_PLATFORM");
        AsksOnlyForWayland(asked) && orvik::app::UnreachableWaylandCompositor()) {
        // Made for the folders Qt takes its plugins from, which need no window system.
        const QCoreApplication plugins(argc, argv);
        ExitWithOneLine(AskedPlatformLine(asked, QString()).constData());
    }
    // Runs while the QApplication connects to the window system.
    orvik::ui::FontConfigurationPreload fonts;
    QtHandler() = qInstallMessageHandler(HoldStartupMessage);
    // The list is made first, so that it outlives the exit handler that prints it.
    HeldMessages();
    std::atexit(PrintHeldMessages);
    // The program leaves nothing behind: no bus of its own, which would outlive it.
    orvik::app::KeepFromStartingASessionBus();
    const QApplication application(argc, argv);
    qInstallMessageHandler(WatchForLostDisplay);
    PrintHeldMessages();
    orvik::app::EndWhenAWindowIsDestroyed();

    fonts.Wait();
    orvik::ui::ConfigureApplication();
    ReportMissingFonts();
    orvik::ui::Form1 form;
    orvik::ui::ShowInsideWorkArea(form, form.StepOneStart());
    return QApplication::exec();
}
