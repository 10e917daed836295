// The window "Messstellenliste", opened from "Gerät prüfen": a list pasted or opened, its
// rows in the table in order with their messages, by keyboard alone, saved as CSV and PDF
// into a folder of the test's own, refused where the folder cannot take it or the list is
// too large, and the PDF's text against the CSV's values.
#include <QAccessible>
#include <QClipboard>
#include <QDate>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QLabel>
#include <QPlainTextEdit>
#include <QProcess>
#include <QPushButton>
#include <QRandomGenerator>
#include <QStringList>
#include <QTableView>
#include <QTemporaryDir>
#include <string>
#include <vector>

#include "device_check_window.h"
#include "form_fixture.h"
#include "point_list_window.h"

namespace orvik::ui {
namespace {

// A list as a German spreadsheet copies it: a heading, tabs, umlauts, a point out of the
// range and one that is no number.
const QString kPastedList = QStringLiteral(
    "Messstelle\tTemperatur\n"
    "TT 101 Kessel\t100\n"
    "Abgas Süd\t500\n"
    "Kühlwasser Rücklauf\t-35\n"
    "Ölwanne\tabc\n");

// Its rows: the resistances are IEC 60751's for 100 °C and -35 °C (138.5055 Ω and
// 86.24779 Ω to seven digits), the settings the window's for them.
const std::vector<QStringList> kPastedRows{
    {QStringLiteral("TT 101 Kessel"), QStringLiteral("100"), QStringLiteral("138,5055"),
     QStringLiteral("unten"), QStringLiteral("oben"), QStringLiteral("oben"),
     QStringLiteral("oben"), QString()},
    {QStringLiteral("Abgas Süd"), QStringLiteral("500"), QString(), QString(), QString(), QString(),
     QString(), kRangeMessage},
    {QStringLiteral("Kühlwasser Rücklauf"), QStringLiteral("-35"), QStringLiteral("86,24779"),
     QStringLiteral("oben"), QStringLiteral("unten"), QStringLiteral("oben"),
     QStringLiteral("oben"), QString()},
    {QStringLiteral("Ölwanne"), QStringLiteral("abc"), QString(), QString(), QString(), QString(),
     QString(), kNumberMessage},
};

// The window reads lists of up to 2 MiB.
constexpr qsizetype kTwoMiB = qsizetype{2} * 1024 * 1024;
const QString kTooLargeMessage = QStringLiteral("Die Liste ist zu groß: höchstens 2 MB");

class PointListTest : public FormTest {
protected:
    void SetUp() override {
        Open(QLocale(QLocale::German, QLocale::Germany));
        ASSERT_TRUE(folder_.isValid());
    }

    // Whether `window` itself has become the active window (QWidget::isActiveWindow() counts
    // the one it stays over too).
    static bool Active(const QWidget* window) {
        return QTest::qWaitFor(
            [window] { return QGuiApplication::focusWindow() == window->windowHandle(); });
    }

    // Opens the window as a user does: "Gerät prüfen …", then "Messstellenliste …".
    [[nodiscard]] PointListWindow* OpenWindow() const {
        ClickInto("Command3");
        const DeviceCheckWindow* check = form_->DeviceCheck();
        QTest::mouseClick(check->findChild<QPushButton*>(QStringLiteral("PointListButton")),
                          Qt::LeftButton);
        PointListWindow* window = check->PointList();
        if (window == nullptr || !Active(window)) {
            throw std::runtime_error("the window \"Messstellenliste\" is not open and active");
        }
        return window;
    }
    template <typename T = QWidget>
    static T* In(PointListWindow* window, const char* name) {
        T* widget = window->findChild<T*>(QString::fromLatin1(name));
        if (widget == nullptr) {
            throw std::runtime_error(std::string("no control ") + name);
        }
        return widget;
    }
    // Pastes `text` into the field with Ctrl+V, as from a spreadsheet.
    static void Paste(PointListWindow* window, const QString& text) {
        QGuiApplication::clipboard()->setText(text);
        QWidget* field = In(window, "ListField");
        field->setFocus();
        QTest::keyClick(field, Qt::Key_V, Qt::ControlModifier);
    }
    static std::vector<QStringList> TableRows(PointListWindow* window) {
        const QAbstractItemModel* model = In<QTableView>(window, "PointTable")->model();
        std::vector<QStringList> rows;
        for (int r = 0; r < model->rowCount(); ++r) {
            QStringList row;
            for (int c = 0; c < model->columnCount(); ++c) {
                row << model->index(r, c).data().toString();
            }
            rows.push_back(row);
        }
        return rows;
    }
    static QString MessageOf(PointListWindow* window) {
        auto* label = In<QLabel>(window, "ListMessage");
        return label->isVisible() ? label->text() : QString();
    }
    [[nodiscard]] QString InFolder(const char* name) const {
        return folder_.filePath(QString::fromLatin1(name));
    }
    static QByteArray Bytes(const QString& path) {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    QTemporaryDir folder_;
};

TEST_F(PointListTest, APastedListFillsTheTableInOrderWithEveryMessageKept) {
    PointListWindow* window = OpenWindow();
    Paste(window, kPastedList);
    QTest::mouseClick(In(window, "ReadPasted"), Qt::LeftButton);
    EXPECT_EQ(TableRows(window), kPastedRows);
    EXPECT_EQ(In<QLabel>(window, "RowCount")->text(), QStringLiteral("4 Messstellen"));
    EXPECT_EQ(MessageOf(window), QString());
    // Pressed again, the same window comes to the front with its rows: there is only one.
    window->close();
    EXPECT_EQ(OpenWindow(), window);
    EXPECT_EQ(form_->findChildren<PointListWindow*>().size(), 1);
    EXPECT_EQ(TableRows(window), kPastedRows);
}

TEST_F(PointListTest, IsUsedByKeyboardAloneWithANameForEveryControl) {
    // Tab from "Schließen" of "Gerät prüfen" to "Messstellenliste …", Space.
    ClickInto("Command3");
    const DeviceCheckWindow* check = form_->DeviceCheck();
    ASSERT_TRUE(Active(check));
    auto* button = check->findChild<QPushButton*>(QStringLiteral("PointListButton"));
    for (int step = 0; step < 9 && QApplication::focusWidget() != button; ++step) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    }
    ASSERT_EQ(QApplication::focusWidget(), button);
    QTest::keyClick(button, Qt::Key_Space);
    PointListWindow* window = check->PointList();
    ASSERT_NE(window, nullptr);
    ASSERT_TRUE(Active(window));

    // The field has the focus; a pasted list's tabs stay in it, Tab goes on.
    ASSERT_EQ(QApplication::focusWidget(), In(window, "ListField"));
    Paste(window, kPastedList);
    const std::vector<const char*> order{
        "ListField", "ReadPasted",   "OpenFile",     "PointTable",     "SavePdf",
        "SaveCsv",   "SaveTablePdf", "SaveTableCsv", "ClosePointList", "ListField"};
    std::vector<std::string> reached;
    for (std::size_t step = 0; step < order.size(); ++step) {
        QWidget* focus = QApplication::focusWidget();
        reached.push_back(focus->objectName().toStdString());
        EXPECT_FALSE(focus->accessibleName().isEmpty()) << reached.back();
        if (step + 1 < order.size()) {
            QTest::keyClick(focus, Qt::Key_Tab);
        }
    }
    EXPECT_EQ(reached, std::vector<std::string>(order.begin(), order.end()));
    // Tab on to "Liste berechnen", Space: the rows.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    ASSERT_EQ(QApplication::focusWidget(), In(window, "ReadPasted"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space);
    EXPECT_EQ(TableRows(window), kPastedRows);
    // The table's cells are read to screen readers as they stand.
    const QAccessibleInterface* table =
        QAccessible::queryAccessibleInterface(In(window, "PointTable"));
    ASSERT_NE(table, nullptr);
    EXPECT_EQ(table->text(QAccessible::Name), QStringLiteral("Messstellen und Schalterstellungen"));
    // Esc closes it.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    EXPECT_FALSE(window->isVisible());
}

// The CSV is orvik-calc's: the header, one line per point in order, ";" between the
// fields under German settings, CRLF, after a UTF-8 byte-order mark.
TEST_F(PointListTest, SavesTheListAsCsvWithAByteOrderMark) {
    PointListWindow* window = OpenWindow();
    Paste(window, kPastedList);
    QTest::mouseClick(In(window, "ReadPasted"), Qt::LeftButton);
    ASSERT_TRUE(window->SaveListCsv(InFolder("liste.csv")));
    const QByteArray expected =
        QStringLiteral(
            "\uFEFFMessstelle;Temperatur;Widerstand in Ohm;SW1;SW2;SW3;SW4;Meldung\r\n"
            "TT 101 Kessel;100;138,5055;unten;oben;oben;oben;\r\n"
            "Abgas Süd;500;;;;;;Der Schaltbereich kann nur zwischen -200°C und +478°C liegen\r\n"
            "Kühlwasser Rücklauf;-35;86,24779;oben;unten;oben;oben;\r\n"
            "Ölwanne;abc;;;;;;Bitte die Schalt-Temperatur als Zahl eingeben\r\n")
            .toUtf8();
    EXPECT_EQ(Bytes(InFolder("liste.csv")), expected);
    EXPECT_EQ(MessageOf(window), QStringLiteral("Gespeichert: ") + InFolder("liste.csv"));
    // Only the file: QSaveFile's temporary file is gone.
    EXPECT_EQ(QDir(folder_.path()).entryList(QDir::Files),
              QStringList{QStringLiteral("liste.csv")});
}

// A place that cannot be written: the message, and no file, whole or half-written.
TEST_F(PointListTest, APlaceThatCannotBeWrittenGivesTheMessageAndLeavesNoFile) {
    PointListWindow* window = OpenWindow();
    Paste(window, kPastedList);
    QTest::mouseClick(In(window, "ReadPasted"), Qt::LeftButton);
    // A file where a folder is asked for, and a folder where the file should be (both fail
    // for root too, who may write into any folder).
    QFile notAFolder(InFolder("datei"));
    ASSERT_TRUE(notAFolder.open(QIODevice::WriteOnly));
    notAFolder.close();
    ASSERT_TRUE(QDir(folder_.path()).mkdir(QStringLiteral("ordner.csv")));
    struct Case {
        const char* name;
        QString path;
    };
    for (const Case& place :
         {Case{"under a file", InFolder("datei") + QStringLiteral("/liste.csv")},
          Case{"a folder", InFolder("ordner.csv")}}) {
        SCOPED_TRACE(place.name);
        const QString file = QFileInfo(place.path).fileName();
        for (const bool pdf : {false, true}) {
            EXPECT_FALSE(pdf ? window->SaveListPdf(place.path) : window->SaveListCsv(place.path));
            EXPECT_EQ(MessageOf(window),
                      QStringLiteral("Die Datei „") + file +
                          QStringLiteral("“ ließ sich nicht speichern. Bitte einen Ordner "
                                         "wählen, in dem gespeichert werden darf."));
        }
    }
    EXPECT_EQ(QDir(folder_.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot),
              (QStringList{QStringLiteral("datei"), QStringLiteral("ordner.csv")}));
    EXPECT_EQ(QDir(InFolder("ordner.csv")).entryList(QDir::AllEntries | QDir::NoDotAndDotDot),
              QStringList());
    EXPECT_EQ(Bytes(InFolder("datei")), QByteArray());
}

// pdftotext (poppler-utils) reads the PDFs back on Linux; under Wine, where the window
// tests run cross-built, the PDF is only checked to be one.
#ifdef _WIN32
constexpr bool kReadsPdfText = false;
#else
constexpr bool kReadsPdfText = true;
#endif

// pdftotext's reading of a saved PDF, page by page in reading order.
QString PdfText(const QString& path) {
    QProcess pdftotext;
    pdftotext.start(QStringLiteral("pdftotext"),
                    {QStringLiteral("-layout"), QStringLiteral("-enc"), QStringLiteral("UTF-8"),
                     path, QStringLiteral("-")});
    if (!pdftotext.waitForFinished(-1) || pdftotext.exitCode() != 0) {
        return {};
    }
    return QString::fromUtf8(pdftotext.readAllStandardOutput());
}

// Every data line of a CSV (without quotes, as these are) is in the PDF's text: its
// non-empty fields in order on one line of it, and the lines in the CSV's order.
void ExpectPdfHoldsTheCsv(const QString& pdfText, const QByteArray& csv) {
    const QStringList textLines = pdfText.split(QLatin1Char('\n'));
    QStringList csvLines =
        QString::fromUtf8(csv).remove(QChar(0xFEFF)).split(QStringLiteral("\r\n"));
    csvLines.removeFirst();  // the header
    csvLines.removeAll(QString());
    ASSERT_FALSE(csvLines.isEmpty());
    qsizetype at = 0;
    for (const QString& csvLine : csvLines) {
        QStringList fields = csvLine.split(QLatin1Char(';'));
        fields.removeAll(QString());
        const auto holds = [&fields](const QString& line) {
            qsizetype from = 0;
            for (const QString& field : fields) {
                from = line.indexOf(field, from);
                if (from < 0) {
                    return false;
                }
                from += field.size();
            }
            return true;
        };
        while (at < textLines.size() && !holds(textLines[at])) {
            ++at;
        }
        ASSERT_LT(at, textLines.size())
            << "not in the PDF, in order: " << csvLine.toStdString() << "\nThe PDF's text:\n"
            << pdfText.toStdString();
        ++at;
    }
}

TEST_F(PointListTest, ThePdfsTextHoldsEveryRowAsTheCsvHasIt) {
    PointListWindow* window = OpenWindow();
    Paste(window, kPastedList);
    QTest::mouseClick(In(window, "ReadPasted"), Qt::LeftButton);
    const QDate dayBefore = QDate::currentDate();
    ASSERT_TRUE(window->SaveListPdf(InFolder("liste.pdf")));
    const QDate dayAfter = QDate::currentDate();  // another where it was saved at midnight
    ASSERT_TRUE(window->SaveListCsv(InFolder("liste.csv")));
    EXPECT_TRUE(Bytes(InFolder("liste.pdf")).startsWith("%PDF-"));
    if (!kReadsPdfText) {
        return;
    }
    const QString text = PdfText(InFolder("liste.pdf"));
    ExpectPdfHoldsTheCsv(text, Bytes(InFolder("liste.csv")));
    // The heading: the program and its version, the date, SW5 and SW6, the trimmer; the
    // page's number.
    const auto madeOn = [&text](const QDate& day) {
        return text.contains(QStringLiteral("Erstellt mit orvik-config " ORVIK_VERSION " am ") +
                             day.toString(QStringLiteral("dd.MM.yyyy")));
    };
    EXPECT_TRUE(madeOn(dayBefore) || madeOn(dayAfter)) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("SW5 nach Wahl: oben Öffner, unten Schließer")));
    EXPECT_TRUE(
        text.contains(QStringLiteral("SW6 nach Wahl: oben 1% Hysterese, unten keine Hysterese")));
    EXPECT_TRUE(text.contains(QStringLiteral("Regler verstellen, bis Schaltpunkt erreicht ist")));
    EXPECT_TRUE(text.contains(QStringLiteral("Seite 1 von 1")));
}

// The table of every whole temperature, -200 to +478 °C: 679 rows over several pages.
TEST_F(PointListTest, SavesTheTableOfEveryTemperatureBothWays) {
    PointListWindow* window = OpenWindow();
    ASSERT_TRUE(window->SaveTableCsv(InFolder("alle.csv")));
    ASSERT_TRUE(window->SaveTablePdf(InFolder("alle.pdf")));
    const QByteArray csv = Bytes(InFolder("alle.csv"));
    const QStringList lines = QString::fromUtf8(csv).split(QStringLiteral("\r\n"));
    ASSERT_EQ(lines.size(), 1 + 679 + 1);  // the header, the rows, the empty rest
    EXPECT_TRUE(lines[1].startsWith(QStringLiteral(";-200;18,52008;")));  // IEC 60751: 18.52 Ω
    EXPECT_TRUE(lines[301].startsWith(QStringLiteral(";100;138,5055;unten;oben;oben;oben")));
    EXPECT_TRUE(lines[679].startsWith(QStringLiteral(";478;")));
    EXPECT_TRUE(Bytes(InFolder("alle.pdf")).startsWith("%PDF-"));
    if (!kReadsPdfText) {
        return;
    }
    const QString text = PdfText(InFolder("alle.pdf"));
    ExpectPdfHoldsTheCsv(text, csv);
    EXPECT_TRUE(text.contains(QStringLiteral("Schalterstellungen aller Temperaturen")));
    EXPECT_FALSE(text.contains(QStringLiteral("Seite 1 von 1")));
}

TEST_F(PointListTest, RefusesAListTooLargeAndReadsAnyFileWithin) {
    PointListWindow* window = OpenWindow();
    Paste(window, kPastedList);
    QTest::mouseClick(In(window, "ReadPasted"), Qt::LeftButton);
    ASSERT_EQ(TableRows(window).size(), kPastedRows.size());

    // A 10 MB paste: refused whole, the field and the table as they were.
    const QString field = In<QPlainTextEdit>(window, "ListField")->toPlainText();
    Paste(window, QString(10'000'000, QLatin1Char('7')));
    EXPECT_EQ(MessageOf(window), kTooLargeMessage);
    EXPECT_EQ(In<QPlainTextEdit>(window, "ListField")->toPlainText(), field);
    EXPECT_EQ(TableRows(window).size(), kPastedRows.size());

    // A file one byte over the limit: refused; one at the limit is read.
    QByteArray over(kTwoMiB + 1, 'x');
    over[0] = '1';
    for (qsizetype i = 64; i < over.size(); i += 64) {
        over[i] = '\n';
    }
    QFile large(InFolder("gross.csv"));
    ASSERT_TRUE(large.open(QIODevice::WriteOnly));
    ASSERT_EQ(large.write(over), over.size());
    large.close();
    EXPECT_FALSE(window->OpenList(InFolder("gross.csv")));
    EXPECT_EQ(MessageOf(window), kTooLargeMessage);
    EXPECT_EQ(TableRows(window).size(), kPastedRows.size());
    ASSERT_TRUE(large.resize(kTwoMiB));
    EXPECT_TRUE(window->OpenList(InFolder("gross.csv")));
    EXPECT_EQ(TableRows(window).size(), static_cast<std::size_t>(over.count('\n')));

    // A file that is no list: a name and a tab, then 64 KiB of random bytes of a fixed seed
    // (NULs and bytes that are no UTF-8, no line end among them) and a digit. One line, so
    // one point, whose temperature is no number.
    QByteArray binary = "Pumpe\t";
    QRandomGenerator random(20261231);
    for (int i = 0; i < 64 * 1024; ++i) {
        const auto byte = random.bounded(129);
        binary += static_cast<char>(byte == 128 ? 0 : 0x80 + byte);
    }
    binary += '7';
    QFile picture(InFolder("bild.png"));
    ASSERT_TRUE(picture.open(QIODevice::WriteOnly));
    ASSERT_EQ(picture.write(binary), binary.size());
    picture.close();
    EXPECT_TRUE(window->OpenList(InFolder("bild.png")));
    const std::vector<QStringList> rows = TableRows(window);
    ASSERT_EQ(rows.size(), 1U);
    EXPECT_EQ(rows[0].front(), QStringLiteral("Pumpe"));
    EXPECT_EQ(rows[0].back(), kNumberMessage);
    // And a file that is not there.
    EXPECT_FALSE(window->OpenList(InFolder("fehlt.csv")));
    EXPECT_EQ(MessageOf(window), QStringLiteral("Die Datei „fehlt.csv“ lässt sich nicht lesen."));
}

// 10,000 points, each its own line: every one a row, the last as it was given.
TEST_F(PointListTest, TakesTenThousandPoints) {
    PointListWindow* window = OpenWindow();
    QString list;
    for (int i = 1; i <= 10'000; ++i) {
        list += QStringLiteral("Messstelle %1\t%2\n").arg(i).arg(i % 679 - 200);
    }
    Paste(window, list);
    QTest::mouseClick(In(window, "ReadPasted"), Qt::LeftButton);
    const QAbstractItemModel* model = In<QTableView>(window, "PointTable")->model();
    ASSERT_EQ(model->rowCount(), 10'000);
    EXPECT_EQ(model->index(9'999, 0).data().toString(), QStringLiteral("Messstelle 10000"));
    EXPECT_EQ(model->index(9'999, 1).data().toString(), QStringLiteral("294"));
    EXPECT_EQ(In<QLabel>(window, "RowCount")->text(), QStringLiteral("10000 Messstellen"));
}

}  // namespace
}  // namespace orvik::ui
