// Start-up probe: starts a window as orvik-config does (or, built as a baseline, an empty
// window of the same size, or one with a single label), and reports, from the exec of the
// process:
//   mapped_us    the window system's first expose of the window,
//   complete_us  that first frame painted and drawn by the X server (after a round trip,
//                so every pixel of it has been put on the screen),
//   peak_rss_kib the process's peak resident memory at that point,
// then ends with _Exit, so no teardown is counted. Under callgrind the instruction count
// is that of exactly this work.
//
// With ORVIK_PROBE_PRESSES=N (the real window only) it goes on after the first frame and
// its deferred work, and presses "o.k." N times from the input state, printing the time
// from each press to the painted result (press_us), the first being the first of the
// process.
#include <unistd.h>

#include <QApplication>
#include <QEvent>
#include <QFile>
#include <QLabel>
#include <QMetaObject>
#include <QWidget>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <memory>
#include <string>

#include "layout.h"

#if __has_include(<xcb/xcb.h>)
#include <xcb/xcb.h>

#include <QGuiApplication>
#define ORVIK_PROBE_XCB 1
#endif

#ifdef ORVIK_PROBE_FORM
#include <QPushButton>
#include "controls.h"

#include "application.h"
#include "builder.h"
#include "font_preload.h"
#include "form1.h"
#include "paint_counter.h"
#include "window_fit.h"
#endif

namespace {

constexpr const char* kExecVariable = "ORVIK_PROBE_EXEC_NS";

long long MonotonicNs() {
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return static_cast<long long>(now.tv_sec) * 1'000'000'000 + now.tv_nsec;
}

long long MicrosecondsSince(long long startNs) {
    return (MonotonicNs() - startNs) / 1000;
}

long PeakRssKib() {
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly)) {
        return -1;
    }
    for (const QByteArray& line : status.readAll().split('\n')) {
        if (line.startsWith("VmHWM:")) {
            return line.mid(6).trimmed().split(' ').front().toLong();
        }
    }
    return -1;
}

// Waits until the X server has carried out every request sent so far, the first frame's
// image among them.
void RoundTripToWindowSystem() {
#ifdef ORVIK_PROBE_XCB
    auto* x11 = qApp->nativeInterface<QNativeInterface::QX11Application>();
    // The offscreen platform may answer with an X11 interface that has no connection.
    if (xcb_connection_t* connection = x11 != nullptr ? x11->connection() : nullptr) {
        // xcb hands the reply over as memory of malloc's.
        const std::unique_ptr<xcb_get_input_focus_reply_t, decltype(&std::free)> reply(
            xcb_get_input_focus_reply(connection, xcb_get_input_focus(connection), nullptr),
            &std::free);
    }
#endif
}

#ifdef ORVIK_PROBE_FORM
// Each press from the input state, as after a click into the field, to the moment step 3's
// text has been painted.
void PressOk(QWidget* window, int presses) {
    auto* text1 = window->findChild<orvik::ui::TextBox*>(QStringLiteral("Text1"));
    auto* ok = window->findChild<QPushButton*>(QStringLiteral("Command1"));
    const PaintCounter painted(window->findChild<QWidget*>(QStringLiteral("Label11")));
    for (int i = 0; i < presses; ++i) {
        Q_EMIT text1->clicked();  // as a click into the field
        text1->setText(i % 2 == 0 ? QStringLiteral("100") : QStringLiteral("-35"));
        QCoreApplication::processEvents();
        const int before = painted.paints();
        const long long start = MonotonicNs();
        ok->click();
        while (painted.paints() == before) {
            QCoreApplication::processEvents(QEventLoop::AllEvents);
        }
        RoundTripToWindowSystem();
        std::printf("press_us %lld\n", (MonotonicNs() - start) / 1000);
    }
}
#else
void PressOk(QWidget* /*window*/, int /*presses*/) {}  // the baselines have no "o.k."
#endif

// Notes the first expose, and reports once the frame painted for it is on the screen.
class FirstFrameReporter : public QObject {
public:
    // `execNs`: the clock at the process's exec, from which the times are counted.
    FirstFrameReporter(QWidget* window, int presses, long long execNs)
        : window_(window), presses_(presses), execNs_(execNs) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Expose && mappedUs_ < 0 && watched->isWindowType()) {
            mappedUs_ = MicrosecondsSince(execNs_);
            // Queued: runs once the expose, and with it the first frame, is handled.
            QMetaObject::invokeMethod(this, &FirstFrameReporter::Report, Qt::QueuedConnection);
        }
        return QObject::eventFilter(watched, event);
    }

private:
    void Report() {
        RoundTripToWindowSystem();
        const long long completeUs = MicrosecondsSince(execNs_);
        std::printf("mapped_us %lld\ncomplete_us %lld\npeak_rss_kib %ld\n", mappedUs_, completeUs,
                    PeakRssKib());
        if (presses_ == 0) {
            std::fflush(stdout);
            std::_Exit(EXIT_SUCCESS);
        }
        // After the window's own work queued behind its first frame.
        QMetaObject::invokeMethod(this, &FirstFrameReporter::Press, Qt::QueuedConnection);
    }
    void Press() {
        PressOk(window_, presses_);
        std::fflush(stdout);
        std::_Exit(EXIT_SUCCESS);
    }

    QWidget* window_;
    int presses_;
    long long execNs_;
    long long mappedUs_ = -1;
};

}  // namespace

int main(int argc, char* argv[]) {
    // Time is counted from the exec: the probe notes the clock and executes itself again.
    long long execNs = 0;
    if (const char* noted = std::getenv(kExecVariable)) {
        execNs = std::strtoll(noted, nullptr, 10);
    } else {
        setenv(kExecVariable, std::to_string(MonotonicNs()).c_str(), 1);
        execv("/proc/self/exe", argv);
        std::perror("execv");
        return EXIT_FAILURE;
    }
    const int presses = qEnvironmentVariableIntValue("ORVIK_PROBE_PRESSES");
    if (presses > 0) {
        qputenv("QT_QPA_UPDATE_IDLE_TIME", "0");  // paint as soon as asked
    }

#ifdef ORVIK_PROBE_FORM
    // As src/app/main.cpp starts the program: the fonts checked, the window placed inside
    // the work area (the program's watch for a window destroyed by others, one event
    // filter, is its own).
    orvik::ui::FontConfigurationPreload fonts;
    QApplication application(argc, argv);
    fonts.Wait();
    orvik::ui::ConfigureApplication();
    if (!orvik::ui::HasWindowFontFamily()) {
        std::fputs("startup_form: none of the window's fonts is installed\n", stderr);
    }
    orvik::ui::Form1 window;
#else
    QApplication application(argc, argv);
    QWidget window;
    window.setFixedSize(orvik::ui::Pixels(orvik::ui::kForm1Window.width),
                        orvik::ui::Pixels(orvik::ui::kForm1Window.height));
#ifdef ORVIK_PROBE_LABEL
    QLabel label(QStringLiteral("Konfigurationsprogramm für Typ Orvik"), &window);
    label.move(328, 32);
#endif
#endif
    FirstFrameReporter reporter(&window, presses, execNs);
    application.installEventFilter(&reporter);
#ifdef ORVIK_PROBE_FORM
    orvik::ui::ShowInsideWorkArea(window);
#else
    window.show();
#endif
    return QApplication::exec();
}
