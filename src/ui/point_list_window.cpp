#include "point_list_window.h"

#include <QDate>
#include <QFileDialog>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeySequence>
#include <QLabel>
#include <QMimeData>
#include <QPushButton>
#include <QShortcut>
#include <QTableView>
#include <QVBoxLayout>
#include <string>
#include <utility>
#include <variant>

#include "controls.h"
#include "layout.h"
#include "sheet_files.h"
#include "sheet_model.h"
#include "sheet_pdf.h"
#include "wording.h"

namespace orvik::ui {

namespace {

QString Text(std::string_view utf8) {
    return QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size()));
}

QPushButton* Button(std::string_view caption, const char* name, QWidget* parent) {
    auto* button = new QPushButton(Text(caption), parent);
    button->setObjectName(QString::fromLatin1(name));
    button->setAccessibleName(Text(caption));
    button->setAutoDefault(false);
    return button;
}

// The date printed on a sheet, as German readers write it.
std::string Today() {
    return QDate::currentDate().toString(QStringLiteral("dd.MM.yyyy")).toStdString();
}

}  // namespace

ListField::ListField(QWidget* parent) : QPlainTextEdit(parent) {
    setTabChangesFocus(true);
    setLineWrapMode(QPlainTextEdit::NoWrap);
}

void ListField::insertFromMimeData(const QMimeData* source) {
    if (source != nullptr && source->hasText() && source->text().toUtf8().size() > kListByteLimit) {
        Q_EMIT PasteRefused();
        return;
    }
    QPlainTextEdit::insertFromMimeData(source);
}

PointListWindow::PointListWindow(Separators separators, QWidget* parent)
    : QWidget(parent, Qt::Window),
      separators_(std::move(separators)),
      model_(new SheetModel(this)),
      field_(new ListField(this)),
      readPasted_(Button(kListComputeCaption, "ReadPasted", this)),
      openFile_(Button(kOpenFileCaption, "OpenFile", this)),
      message_(new QLabel(this)),
      rowCount_(new QLabel(this)),
      table_(new QTableView(this)),
      savePdf_(Button(kSavePdfCaption, "SavePdf", this)),
      saveCsv_(Button(kSaveCsvCaption, "SaveCsv", this)),
      saveTablePdf_(Button(kSaveTablePdfCaption, "SaveTablePdf", this)),
      saveTableCsv_(Button(kSaveTableCsvCaption, "SaveTableCsv", this)),
      close_(Button(kCloseCaption, "ClosePointList", this)),
      announcement_(new Announcement(this)) {
    setObjectName(QStringLiteral("PointList"));
    setWindowTitle(Text(kListTitle));
    setAccessibleName(Text(kListTitle));
    setAttribute(Qt::WA_QuitOnClose, false);

    auto* fieldLabel = new QLabel(Text(kListFieldLabel), this);
    fieldLabel->setBuddy(field_);
    field_->setObjectName(QStringLiteral("ListField"));
    field_->setAccessibleName(Text(kListFieldLabel));
    message_->setObjectName(QStringLiteral("ListMessage"));
    message_->setWordWrap(true);
    message_->hide();
    rowCount_->setObjectName(QStringLiteral("RowCount"));
    announcement_->setObjectName(QStringLiteral("ListAnnouncement"));
    table_->setObjectName(QStringLiteral("PointTable"));
    table_->setAccessibleName(Text(kRowsTableName));
    table_->setModel(model_);
    table_->setTabKeyNavigation(false);  // Tab leaves the table for the buttons below
    table_->setSelectionBehavior(QAbstractItemView::SelectRows);
    table_->setWordWrap(false);
    // Fixed row heights and interactive column widths: nothing is measured row by row, so a
    // list of 10,000 points is shown at once.
    table_->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    table_->horizontalHeader()->setSectionResizeMode(QHeaderView::Interactive);
    table_->horizontalHeader()->setStretchLastSection(true);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(fieldLabel);
    layout->addWidget(field_, 1);
    auto* readRow = new QHBoxLayout;
    readRow->addWidget(readPasted_);
    readRow->addWidget(openFile_);
    readRow->addStretch(1);
    readRow->addWidget(rowCount_);
    layout->addLayout(readRow);
    layout->addWidget(message_);
    layout->addWidget(table_, 3);
    auto* saveRow = new QHBoxLayout;
    saveRow->addWidget(savePdf_);
    saveRow->addWidget(saveCsv_);
    saveRow->addStretch(1);
    saveRow->addWidget(saveTablePdf_);
    saveRow->addWidget(saveTableCsv_);
    layout->addLayout(saveRow);
    auto* closeRow = new QHBoxLayout;
    closeRow->addStretch(1);
    closeRow->addWidget(close_);
    layout->addLayout(closeRow);

    setTabOrder(field_, readPasted_);
    setTabOrder(readPasted_, openFile_);
    setTabOrder(openFile_, table_);
    setTabOrder(table_, savePdf_);
    setTabOrder(savePdf_, saveCsv_);
    setTabOrder(saveCsv_, saveTablePdf_);
    setTabOrder(saveTablePdf_, saveTableCsv_);
    setTabOrder(saveTableCsv_, close_);

    connect(readPasted_, &QPushButton::clicked, this, &PointListWindow::ReadPastedClick);
    connect(openFile_, &QPushButton::clicked, this, &PointListWindow::OpenFileClick);
    connect(savePdf_, &QPushButton::clicked, this, &PointListWindow::SavePdfClick);
    connect(saveCsv_, &QPushButton::clicked, this, &PointListWindow::SaveCsvClick);
    connect(saveTablePdf_, &QPushButton::clicked, this, &PointListWindow::SaveTablePdfClick);
    connect(saveTableCsv_, &QPushButton::clicked, this, &PointListWindow::SaveTableCsvClick);
    connect(close_, &QPushButton::clicked, this, &QWidget::close);
    connect(field_, &ListField::PasteRefused, this, &PointListWindow::PasteRefused);
    auto* escape = new QShortcut(QKeySequence(Qt::Key_Escape), this);
    connect(escape, &QShortcut::activated, this, &QWidget::close);

    rowCount_->setText(Text(RowCountLine(0)));
    resize(Pixels(kPointListWindow.width), Pixels(kPointListWindow.height));
    move(Pixels(kPointListWindow.left), Pixels(kPointListWindow.top));
    field_->setFocus();
}

void PointListWindow::ReadPastedClick() {
    const QByteArray text = field_->toPlainText().toUtf8();
    if (text.size() > kListByteLimit) {
        ShowMessage(Text(ListTooLargeMessage()));
        return;
    }
    ShowList(text.toStdString());
}

void PointListWindow::PasteRefused() {
    ShowMessage(Text(ListTooLargeMessage()));
}

bool PointListWindow::OpenList(const QString& path) {
    auto read = ReadListFile(path);
    if (auto* message = std::get_if<QString>(&read)) {
        ShowMessage(*message);
        return false;
    }
    ShowList(std::get<std::string>(read));
    return true;
}

void PointListWindow::ShowList(const std::string& bytes) {
    model_->SetRows(RowsOfPoints(ReadMeasuringPoints(bytes).points, separators_));
    rowCount_->setText(Text(RowCountLine(model_->Rows().size())));
    message_->hide();
    announcement_->Say(rowCount_->text());
}

void PointListWindow::ShowMessage(const QString& message) {
    message_->setText(message);
    message_->setAccessibleName(message);
    message_->show();
    announcement_->Say(message);
}

bool PointListWindow::SavePdf(const QString& path, const std::vector<SheetRow>& rows,
                              std::string_view title) {
    const SheetHeading heading{std::string(title), Today()};
    // A PDF of thousands of points takes a second or more (about 1.6 s for 10,000).
    QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    const auto failure =
        SaveFile(path, [&](QIODevice& device) { return WriteSheetPdf(device, rows, heading); });
    QGuiApplication::restoreOverrideCursor();
    ShowMessage(failure.value_or(Text(WithFile(kSavedMessage, path.toStdString()))));
    return !failure;
}

bool PointListWindow::SaveCsv(const QString& path, const std::vector<SheetRow>& rows) {
    const std::string bytes = CsvFileBytes(rows, separators_);
    const auto failure = SaveFile(path, [&](QIODevice& device) {
        return device.write(bytes.data(), static_cast<qint64>(bytes.size())) ==
               static_cast<qint64>(bytes.size());
    });
    ShowMessage(failure.value_or(Text(WithFile(kSavedMessage, path.toStdString()))));
    return !failure;
}

bool PointListWindow::SaveListPdf(const QString& path) {
    return SavePdf(path, model_->Rows(), kListTitle);
}

bool PointListWindow::SaveListCsv(const QString& path) {
    return SaveCsv(path, model_->Rows());
}

bool PointListWindow::SaveTablePdf(const QString& path) {
    return SavePdf(path, TableOfTemperatures(separators_), kTemperatureSheetTitle);
}

bool PointListWindow::SaveTableCsv(const QString& path) {
    return SaveCsv(path, TableOfTemperatures(separators_));
}

QString PointListWindow::ChosenSavePath(std::string_view caption, std::string_view filter,
                                        const QString& suggested) {
    return QFileDialog::getSaveFileName(this, Text(caption), suggested, Text(filter));
}

void PointListWindow::OpenFileClick() {
    const QString path =
        QFileDialog::getOpenFileName(this, Text(kOpenFileCaption), QString(), Text(kCsvFileFilter));
    if (!path.isEmpty()) {
        OpenList(path);
    }
}

void PointListWindow::SavePdfClick() {
    const QString path =
        ChosenSavePath(kSavePdfCaption, kPdfFileFilter, QStringLiteral("Messstellen.pdf"));
    if (!path.isEmpty()) {
        SaveListPdf(path);
    }
}

void PointListWindow::SaveCsvClick() {
    const QString path =
        ChosenSavePath(kSaveCsvCaption, kCsvFileFilter, QStringLiteral("Messstellen.csv"));
    if (!path.isEmpty()) {
        SaveListCsv(path);
    }
}

void PointListWindow::SaveTablePdfClick() {
    const QString path = ChosenSavePath(kSaveTablePdfCaption, kPdfFileFilter,
                                        QStringLiteral("Alle-Temperaturen.pdf"));
    if (!path.isEmpty()) {
        SaveTablePdf(path);
    }
}

void PointListWindow::SaveTableCsvClick() {
    const QString path = ChosenSavePath(kSaveTableCsvCaption, kCsvFileFilter,
                                        QStringLiteral("Alle-Temperaturen.csv"));
    if (!path.isEmpty()) {
        SaveTableCsv(path);
    }
}

}  // namespace orvik::ui
