// The window "Messstellenliste", opened from the window "Gerät prüfen": a list of measuring
// points pasted from a spreadsheet or opened from a file, each point's setting in a table,
// and the table saved as PDF or CSV; the same for every whole temperature of the range. It
// shows what ReadMeasuringPoints and RowsOfPoints answer; the files are made in sheet_pdf
// and sheet_files.
#pragma once

#include <QPlainTextEdit>
#include <QWidget>
#include <vector>

#include "measuring_points.h"
#include "number_text.h"

class QLabel;
class QPushButton;
class QTableView;

namespace orvik::ui {

class Announcement;
class SheetModel;

// The field the list is pasted into. Tab moves on, as in every other field of the program
// (a pasted tab stays); a paste larger than kListByteLimit is refused whole.
class ListField : public QPlainTextEdit {
    Q_OBJECT
public:
    explicit ListField(QWidget* parent);

Q_SIGNALS:
    void PasteRefused();

protected:
    void insertFromMimeData(const QMimeData* source) override;
};

class PointListWindow : public QWidget {
    Q_OBJECT
public:
    // Numbers are read and written with `separators`, as in `parent`, over which it stays.
    PointListWindow(Separators separators, QWidget* parent);

    // What the buttons do once a file is chosen; the tests call them with a path of their
    // own. Each shows its message (saved, or why not) and returns whether it succeeded.
    bool OpenList(const QString& path);
    bool SaveListPdf(const QString& path);
    bool SaveListCsv(const QString& path);
    bool SaveTablePdf(const QString& path);
    bool SaveTableCsv(const QString& path);

    [[nodiscard]] const SheetModel& Model() const { return *model_; }

private:
    // One handler per control.
    void ReadPastedClick();
    void OpenFileClick();
    void SavePdfClick();
    void SaveCsvClick();
    void SaveTablePdfClick();
    void SaveTableCsvClick();
    void PasteRefused();

    // Reads the bytes of a list into the table, or says why not.
    void ShowList(const std::string& bytes);
    void ShowMessage(const QString& message);
    bool SavePdf(const QString& path, const std::vector<SheetRow>& rows, std::string_view title);
    bool SaveCsv(const QString& path, const std::vector<SheetRow>& rows);
    [[nodiscard]] QString ChosenSavePath(std::string_view caption, std::string_view filter,
                                         const QString& suggested);

    Separators separators_;
    SheetModel* model_;
    ListField* field_;
    QPushButton* readPasted_;
    QPushButton* openFile_;
    QLabel* message_;
    QLabel* rowCount_;
    QTableView* table_;
    QPushButton* savePdf_;
    QPushButton* saveCsv_;
    QPushButton* saveTablePdf_;
    QPushButton* saveTableCsv_;
    QPushButton* close_;
    // Says the row count, or the message, to screen readers: neither label takes the focus.
    Announcement* announcement_;
};

}  // namespace orvik::ui
