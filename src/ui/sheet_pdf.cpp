#include "sheet_pdf.h"

#include <QFont>
#include <QFontMetricsF>
#include <QIODevice>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QRectF>
#include <QString>
#include <algorithm>
#include <array>
#include <cstddef>
#include <variant>

#include "layout.h"
#include "maker.h"
#include "sheet_csv.h"
#include "wording.h"

namespace orvik::ui {

namespace {

// Drawn at 720 dots per inch: ten dots to a typographic point.
constexpr int kResolution = 720;
constexpr double kPoint = kResolution / 72.0;
constexpr double kMarginMillimetres = 15.0;

constexpr double kTitlePoints = 14.0;
constexpr double kTextPoints = 9.0;
constexpr double kRowGap = 3.0 * kPoint;

// The columns, in points from the left margin: name, temperature, resistance, SW1–SW4,
// picture. A row without a setting has its message from the resistance's column on.
constexpr std::size_t kSwitches = std::tuple_size_v<KnobPositions>;
constexpr double kNameWidth = 170.0 * kPoint;
constexpr double kTemperatureWidth = 60.0 * kPoint;
constexpr double kResistanceWidth = 85.0 * kPoint;
constexpr double kSwitchWidth = 34.0 * kPoint;
constexpr double kPictureWidth = 50.0 * kPoint;
constexpr double kTemperatureLeft = kNameWidth;
constexpr double kResistanceLeft = kTemperatureLeft + kTemperatureWidth;
constexpr double kSwitchesLeft = kResistanceLeft + kResistanceWidth;
constexpr double kPictureLeft = kSwitchesLeft + kSwitches * kSwitchWidth;
constexpr double kRowWidth = kPictureLeft + kPictureWidth;

// The knobs' picture: SW1–SW4 from left to right, each a knob in the upper row (under the
// "ON" mark) or the lower one, as the window's DIP switch draws them.
constexpr double kKnobStep = 9.0 * kPoint;
constexpr double kKnobDiameter = 7.0 * kPoint;
constexpr double kPictureHeight = 2.0 * kKnobStep + 2.0 * kPoint;
static_assert(kSwitches * kKnobStep + 2.0 * kPoint <= kPictureWidth, "the picture fits its column");

constexpr int kCellFlags = Qt::AlignLeft | Qt::AlignTop | Qt::TextWrapAnywhere;
constexpr int kColumnFlags = Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap;

QString Text(std::string_view utf8) {
    return QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size()));
}

QFont SheetFont(double points, bool bold = false) {
    QFont font(QStringLiteral("Liberation Sans"));
    font.setStyleHint(QFont::SansSerif);
    font.setPointSizeF(points);
    font.setBold(bold);
    return font;
}

void DrawKnobs(QPainter& painter, const KnobPositions& positions, QPointF topLeft) {
    painter.save();
    painter.setPen(QPen(Qt::black, 0.5 * kPoint));
    painter.setBrush(Qt::black);
    painter.drawRect(QRectF(topLeft, QSizeF(kSwitches * kKnobStep + 2.0 * kPoint, kPictureHeight)));
    const double inset = (kKnobStep - kKnobDiameter) / 2.0 + kPoint;
    for (std::size_t i = 0; i < kSwitches; ++i) {
        for (const KnobPosition row : {KnobPosition::Upper, KnobPosition::Lower}) {
            const double top = row == KnobPosition::Upper ? 0.0 : kKnobStep;
            painter.setBrush(positions[i] == row ? QBrush(Qt::white) : QBrush(Qt::NoBrush));
            painter.setPen(QPen(Qt::white, 0.5 * kPoint));
            painter.drawEllipse(QRectF(topLeft.x() + inset + static_cast<double>(i) * kKnobStep,
                                       topLeft.y() + inset + top, kKnobDiameter, kKnobDiameter));
        }
    }
    painter.restore();
}

struct ColumnCell {
    double left;
    double width;
    QString text;
};

// A row's height: its tallest cell, the picture where it has one, and the gap below.
double RowHeight(const QFontMetricsF& metrics, const std::array<std::string, 8>& fields,
                 bool hasSetting, double bodyHeight) {
    const double huge = bodyHeight * 1000.0;
    double height =
        metrics.boundingRect(QRectF(0, 0, kNameWidth - kPoint, huge), kCellFlags, Text(fields[0]))
            .height();
    height = std::max(height, metrics
                                  .boundingRect(QRectF(0, 0, kTemperatureWidth - kPoint, huge),
                                                kCellFlags, Text(fields[1]))
                                  .height());
    if (hasSetting) {
        height = std::max(height, kPictureHeight);
    } else {
        height = std::max(height, metrics
                                      .boundingRect(QRectF(0, 0, kRowWidth - kResistanceLeft, huge),
                                                    kCellFlags, Text(fields[7]))
                                      .height());
    }
    // A row taller than a page (a name of thousands of characters) is cut at the page's end.
    return std::min(height + kRowGap, bodyHeight);
}

}  // namespace

bool WriteSheetPdf(QIODevice& device, const std::vector<SheetRow>& rows,
                   const SheetHeading& heading) {
    QPdfWriter writer(&device);
    writer.setResolution(kResolution);
    writer.setPageLayout(QPageLayout(
        QPageSize(QPageSize::A4), QPageLayout::Portrait,
        QMarginsF(kMarginMillimetres, kMarginMillimetres, kMarginMillimetres, kMarginMillimetres),
        QPageLayout::Millimeter));
    const QString program = QStringLiteral("orvik-config ") + Text(kProgramVersion);
    writer.setTitle(Text(heading.title));
    writer.setCreator(program);

    QPainter painter;
    if (!painter.begin(&writer)) {
        return false;
    }
    const QFont titleFont = SheetFont(kTitlePoints, true);
    const QFont textFont = SheetFont(kTextPoints);
    const QFont columnFont = SheetFont(kTextPoints, true);
    const QFontMetricsF textMetrics(textFont, &writer);
    const double pageWidth = writer.width();
    const double pageHeight = writer.height();
    const double lineHeight = textMetrics.lineSpacing();

    // The heading of every page: title, program and date, SW5 and SW6, the trimmer, the
    // columns.
    const std::array headingLines{SheetMadeByLine(kProgramVersion, heading.date),
                                  ChoiceInWords(0) + '.', ChoiceInWords(1) + '.',
                                  TemperatureColumns()[2] + ": " + kTrimmerInstruction + '.'};
    const double titleHeight = QFontMetricsF(titleFont, &writer).lineSpacing();
    // The columns' names, each in its column, where one wraps the row is as tall as it.
    const std::array columns = TemperatureColumns();
    std::vector<ColumnCell> columnCells{{0.0, kNameWidth, Text(columns[0])},
                                        {kTemperatureLeft, kTemperatureWidth, Text(columns[1])},
                                        {kResistanceLeft, kResistanceWidth, Text(columns[2])}};
    for (std::size_t s = 0; s < kSwitches; ++s) {
        columnCells.push_back({kSwitchesLeft + static_cast<double>(s) * kSwitchWidth, kSwitchWidth,
                               Text(columns[3 + s])});
    }
    columnCells.push_back({kPictureLeft, kPictureWidth, Text(kPictureColumn)});
    const QFontMetricsF columnMetrics(columnFont, &writer);
    double columnHeight = 0.0;
    for (const ColumnCell& cell : columnCells) {
        columnHeight = std::max(
            columnHeight,
            columnMetrics
                .boundingRect(QRectF(0, 0, cell.width, pageHeight), kColumnFlags, cell.text)
                .height());
    }
    const double headingHeight = titleHeight +
                                 (static_cast<double>(headingLines.size()) + 0.5) * lineHeight +
                                 columnHeight + kRowGap;
    const double footHeight = 2.0 * lineHeight;
    const double bodyHeight = pageHeight - headingHeight - footHeight;

    // Each row's height, then the pages, so that each page can say how many there are.
    std::vector<double> heights;
    heights.reserve(rows.size());
    std::vector<std::size_t> pageStarts{0};
    double filled = 0.0;
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const SheetRow& row = rows[i];
        const bool hasSetting = std::holds_alternative<SwitchSetting>(row.result);
        heights.push_back(RowHeight(textMetrics,
                                    SheetFields(row.name, row.temperatureText, row.result),
                                    hasSetting, bodyHeight));
        if (filled + heights.back() > bodyHeight && filled > 0.0) {
            pageStarts.push_back(i);
            filled = 0.0;
        }
        filled += heights.back();
    }
    const int pages = static_cast<int>(pageStarts.size());

    for (int page = 0; page < pages; ++page) {
        if (page > 0 && !writer.newPage()) {
            return false;
        }
        painter.setFont(titleFont);
        painter.drawText(QRectF(0, 0, pageWidth, titleHeight), Qt::AlignLeft | Qt::AlignTop,
                         Text(heading.title));
        painter.setFont(textFont);
        double y = titleHeight;
        for (const std::string& line : headingLines) {
            painter.drawText(QRectF(0, y, pageWidth, lineHeight), Qt::AlignLeft | Qt::AlignTop,
                             Text(line));
            y += lineHeight;
        }
        y += 0.5 * lineHeight;
        painter.setFont(columnFont);
        for (const ColumnCell& cell : columnCells) {
            painter.drawText(QRectF(cell.left, y, cell.width, columnHeight), kColumnFlags,
                             cell.text);
        }
        y += columnHeight;
        painter.drawLine(QPointF(0, y), QPointF(kRowWidth, y));
        y += kRowGap;

        painter.setFont(textFont);
        const std::size_t end =
            page + 1 < pages ? pageStarts[static_cast<std::size_t>(page) + 1] : rows.size();
        for (std::size_t i = pageStarts[static_cast<std::size_t>(page)]; i < end; ++i) {
            const SheetRow& row = rows[i];
            const std::array fields = SheetFields(row.name, row.temperatureText, row.result);
            const double height = heights[i] - kRowGap;
            painter.save();
            painter.setClipRect(QRectF(0, y, kRowWidth, height));
            painter.drawText(QRectF(0, y, kNameWidth - kPoint, height), kCellFlags,
                             Text(fields[0]));
            painter.drawText(QRectF(kTemperatureLeft, y, kTemperatureWidth - kPoint, height),
                             kCellFlags, Text(fields[1]));
            if (const auto* setting = std::get_if<SwitchSetting>(&row.result)) {
                painter.drawText(QRectF(kResistanceLeft, y, kResistanceWidth, height), kCellFlags,
                                 Text(fields[2]));
                for (std::size_t s = 0; s < kSwitches; ++s) {
                    painter.drawText(QRectF(kSwitchesLeft + static_cast<double>(s) * kSwitchWidth,
                                            y, kSwitchWidth, height),
                                     kCellFlags, Text(fields[3 + s]));
                }
                DrawKnobs(painter, setting->positions, QPointF(kPictureLeft, y));
            } else {
                painter.drawText(QRectF(kResistanceLeft, y, kRowWidth - kResistanceLeft, height),
                                 kCellFlags, Text(fields[7]));
            }
            painter.restore();
            y += heights[i];
        }

        painter.drawText(QRectF(0, pageHeight - lineHeight, pageWidth, lineHeight),
                         Qt::AlignHCenter | Qt::AlignBottom, Text(PageOfPages(page + 1, pages)));
    }
    return painter.end();
}

}  // namespace orvik::ui
