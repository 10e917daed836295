// From the press of "o.k." to the painted result, next to one full repaint of the same
// window, in one process on Qt's offscreen platform.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QEvent>
#include <QLineEdit>
#include <QPixmap>
#include <QPushButton>
#include <QTest>
#include <algorithm>
#include <array>
#include <chrono>
#include <vector>

#include "application.h"
#include "form1.h"
#include "paint_counter.h"

namespace {

template <typename T = QWidget>
T* Find(const QWidget& form, const char* name) {
    return form.findChild<T*>(QString::fromLatin1(name));
}

double Median(std::vector<double> samples) {
    std::ranges::sort(samples);
    return samples.empty() ? 0.0 : samples[samples.size() / 2];
}

// Each round, side by side: from the press of "o.k." in the input state (steps 2 and 3
// hidden, as after a click into the field) to the painted result — the handler, the
// layout and the painting of what changed — and then one full repaint of the window with
// that result, every control painted once. Reports the medians and their ratio.
void OkToPaintedResultVersusFullRepaint(benchmark::State& state, QWidget& form) {
    using Clock = std::chrono::steady_clock;
    auto* text1 = Find<QLineEdit>(form, "Text1");
    auto* ok = Find<QPushButton>(form, "Command1");
    text1->setText(QStringLiteral("0"));
    ok->click();  // the first result of the process is not what this measures
    QCoreApplication::processEvents();
    const PaintCounter resultPainted(Find(form, "Label11"));
    QPixmap canvas(form.size() * form.devicePixelRatio());
    canvas.setDevicePixelRatio(form.devicePixelRatio());
    const std::array temperatures{QStringLiteral("100"), QStringLiteral("-35")};
    std::vector<double> press;
    std::vector<double> repaint;
    std::size_t round = 0;
    int pressesPainted = 0;
    for ([[maybe_unused]] auto _ : state) {
        QTest::mouseClick(text1, Qt::LeftButton);
        text1->setText(temperatures[round++ % temperatures.size()]);
        QCoreApplication::processEvents();

        const int paintsBefore = resultPainted.paints();
        const auto start = Clock::now();
        QTest::mouseClick(ok, Qt::LeftButton);
        QCoreApplication::processEvents();
        const auto painted = Clock::now();
        pressesPainted += resultPainted.paints() > paintsBefore ? 1 : 0;
        form.render(&canvas);
        const auto repainted = Clock::now();

        press.push_back(std::chrono::duration<double, std::micro>(painted - start).count());
        repaint.push_back(std::chrono::duration<double, std::micro>(repainted - painted).count());
    }
    const double pressMedian = Median(press);
    const double repaintMedian = Median(repaint);
    state.counters["ok_to_painted_us"] = pressMedian;
    state.counters["full_repaint_us"] = repaintMedian;
    state.counters["ratio"] = repaintMedian > 0 ? pressMedian / repaintMedian : 0.0;
    // 1 when every press was painted through to step 3 before its time was taken.
    state.counters["presses_painted"] =
        static_cast<double>(pressesPainted) / static_cast<double>(state.iterations());
}

}  // namespace

int main(int argc, char* argv[]) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    // Paint as soon as asked, not on the platform's next 5 ms tick.
    qputenv("QT_QPA_UPDATE_IDLE_TIME", "0");
    const QApplication application(argc, argv);
    orvik::ui::ConfigureApplication();
    orvik::ui::Form1 window;
    window.show();
    benchmark::RegisterBenchmark(
        "OkToPaintedResultVersusFullRepaint",
        [&window](benchmark::State& state) { OkToPaintedResultVersusFullRepaint(state, window); })
        ->Unit(benchmark::kMicrosecond);
    QCoreApplication::processEvents();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
