// The window "Messstellenliste" with a plant's list of 10,000 points, on Qt's offscreen
// platform: the file opened, read, computed and set into the table, then the table
// painted; and the same rows written as a PDF.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QBuffer>
#include <QFile>
#include <QTableView>
#include <QTemporaryDir>
#include <string>
#include <vector>

#include "application.h"
#include "measuring_points.h"
#include "number_text.h"
#include "point_list_window.h"
#include "sheet_model.h"
#include "sheet_pdf.h"

namespace {

const orvik::Separators kComma{",", "."};

// As calc_bench's SheetOfPoints: ";", CR LF, a heading, names with umlauts, temperatures
// from -200 to +478 °C with decimals.
std::string PlantList() {
    std::string list = "Messstelle;Temperatur\r\n";
    for (int i = 0; i < 10000; ++i) {
        list +=
            "K\xC3\xBChler " + std::to_string(i) + ";" + std::to_string(-200 + i % 679) + ",5\r\n";
    }
    return list;
}

// "Datei öffnen …" past the file dialog: the file read, its 10,000 rows computed and set into
// the table model, and the table painted once with them.
void OpenTenThousandPoints(benchmark::State& state) {
    const QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("liste.csv"));
    QFile file(path);
    const std::string list = PlantList();
    if (!file.open(QIODevice::WriteOnly) ||
        file.write(list.data(), static_cast<qint64>(list.size())) !=
            static_cast<qint64>(list.size())) {
        state.SkipWithError("the list could not be written");
        return;
    }
    file.close();
    orvik::ui::PointListWindow window(kComma, nullptr);
    window.show();
    auto* table = window.findChild<QTableView*>(QStringLiteral("PointTable"));
    for ([[maybe_unused]] auto _ : state) {
        if (!window.OpenList(path)) {
            state.SkipWithError("the list was not read");
            return;
        }
        table->viewport()->repaint();
    }
    state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations()) *
                            table->model()->rowCount());
}
BENCHMARK(OpenTenThousandPoints)->Unit(benchmark::kMillisecond);

// The same rows as "Als PDF speichern" writes them, into memory.
void TenThousandPointsAsPdf(benchmark::State& state) {
    const std::vector<orvik::SheetRow> rows =
        orvik::RowsOfPoints(orvik::ReadMeasuringPoints(PlantList()).points, kComma);
    const orvik::ui::SheetHeading heading{"Messstellenliste", "31.12.2026"};
    for ([[maybe_unused]] auto _ : state) {
        QBuffer buffer;
        buffer.open(QIODevice::WriteOnly);
        if (!orvik::ui::WriteSheetPdf(buffer, rows, heading)) {
            state.SkipWithError("the PDF was not written");
            return;
        }
        state.counters["bytes"] = static_cast<double>(buffer.size());
    }
    state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations()) *
                            static_cast<std::int64_t>(rows.size()));
}
BENCHMARK(TenThousandPointsAsPdf)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char* argv[]) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    const QApplication application(argc, argv);
    orvik::ui::ConfigureApplication();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
