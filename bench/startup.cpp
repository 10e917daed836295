// Start-up benchmark: makes the window exactly as orvik-config does (or, built as the
// baseline, an empty window of the same size), shows it, and quits as soon as the first
// frame has been painted. Prints the process's peak resident memory in KiB.
#include <sys/resource.h>

#include <QApplication>
#include <QEvent>
#include <QMetaObject>
#include <QWidget>
#include <cstdio>

#ifndef ORVIK_EMPTY_WINDOW
#include "application.h"
#include "form1.h"
#endif

namespace {

// Quits once the window's first paint is done.
class QuitAfterFirstPaint : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Paint && !quitting_) {
            quitting_ = true;
            QMetaObject::invokeMethod(qApp, &QCoreApplication::quit, Qt::QueuedConnection);
        }
        return QObject::eventFilter(watched, event);
    }

private:
    bool quitting_ = false;
};

}  // namespace

int main(int argc, char* argv[]) {
    QApplication application(argc, argv);
#ifdef ORVIK_EMPTY_WINDOW
    QWidget window;
    window.setFixedSize(658, 545);
#else
    orvik::ui::ConfigureApplication();
    orvik::ui::Form1 window;
#endif
    QuitAfterFirstPaint quit;
    window.installEventFilter(&quit);
    window.show();
    const int status = QApplication::exec();
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    std::printf("peak_rss_kib %ld\n", usage.ru_maxrss);
    return status;
}
